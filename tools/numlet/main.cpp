// numlet: the library's functions on the command line.
#include "Commands.h"

#include <iostream>
#include <map>

int main(int argc, char** argv)
{
    CLI::App app{"numlet: display texts for double values and object names"};
    app.require_subcommand(1);
    std::map<CLI::App*, numlet::tool::Runner> runners;
    auto add = [&](numlet::tool::Runner runner) {
        runners[app.get_subcommands({}).back()] = std::move(runner);
    };
    add(numlet::tool::AddFormatCommand(app));
    add(numlet::tool::AddShortenCommand(app));
    add(numlet::tool::AddSplitCommand(app));
    add(numlet::tool::AddExtendCommand(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "numlet: " << e.what() << "\n"
                  << "Run with --help for more information.\n";
        return numlet::tool::kUsageError;
    }
    for (auto& [command, runner] : runners) {
        if (command->parsed()) return runner();
    }
    return numlet::tool::kUsageError;
}

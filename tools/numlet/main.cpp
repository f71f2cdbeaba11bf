// numlet: the library's functions on the command line.
#include "Commands.h"

#include "numlet/Version.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    CLI::App app{"numlet " NUMLET_VERSION_STRING
                 ": display texts for double values and object names"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "numlet " NUMLET_VERSION_STRING
                         "\nSubcommands: format, split, extend, shorten (numlet SUBCOMMAND --help)");
    app.footer("Each subcommand's --help lists its options, with examples.");
    std::map<CLI::App*, numlet::tool::Runner> runners;
    auto add = [&](numlet::tool::Runner runner) {
        runners[app.get_subcommands({}).back()] = std::move(runner);
    };
    std::vector<std::string> args(argv, argv + argc);
    add(numlet::tool::AddFormatCommand(app, args));
    add(numlet::tool::AddShortenCommand(app));
    add(numlet::tool::AddSplitCommand(app));
    add(numlet::tool::AddExtendCommand(app));

    std::vector<char*> arranged;
    for (std::string& arg : args) arranged.push_back(arg.data());

    try {
        app.parse(static_cast<int>(arranged.size()), arranged.data());
    } catch (const CLI::Success& e) {
        return app.exit(e); // --help, --help-all, --version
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

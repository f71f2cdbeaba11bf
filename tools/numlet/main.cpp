// numlet: the library's functions on the command line.
#include "Commands.h"
#include "Messages.h"

#include "numlet/Version.h"

#include <csignal>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

using numlet::tool::kUsageError;

// Shown for an unknown and for a missing subcommand. It is plain text, so a subcommand added in
// Run has to be added here as well.
const char* const kSubcommandList =
    "format, split, shorten or extend (numlet SUBCOMMAND --help)";

// The subcommand the command line names: its first argument that is no
// option (the app's own options take no value); empty without one.
std::string NamedSubcommand(const std::vector<std::string>& args)
{
    // Starts at 1 to pass over the program name. An empty argument ends the search too, and the
    // caller treats the empty result as no subcommand.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].empty() || args[i][0] != '-') return args[i];
    }
    return "";
}

// Parses the command line and runs the subcommand; `command` becomes the
// name its messages begin with.
int Run(int argc, char** argv, std::string& command)
{
    CLI::App app{"numlet " NUMLET_VERSION_STRING
                 ": display texts for double values and object names"};
    app.name("numlet");
    app.require_subcommand(1);
    app.set_version_flag("--version", "numlet " NUMLET_VERSION_STRING);
    app.footer(
        "Each subcommand's --help lists its options, with examples.\n"
        "Exit codes: 0 done; 1 the run failed (a font is missing, the output\n"
        "cannot be written); 2 bad input (an unknown option, a bad value, a\n"
        "name over 1030 bytes). When the reader of the output goes away (a\n"
        "closed pipe, as in numlet ... | head -1), the tool ends quietly by\n"
        "SIGPIPE: exit status 141 in the shell.");
    std::map<CLI::App*, numlet::tool::Runner> runners;
    // The empty filter lists the subcommands whether parsed or not, in the order they were added.
    // The argument is evaluated before this body runs, so the last one belongs to the runner
    // passed in.
    auto add = [&](numlet::tool::Runner runner) {
        runners[app.get_subcommands({}).back()] = std::move(runner);
    };
    std::vector<std::string> args(argv, argv + argc);
    add(numlet::tool::AddFormatCommand(app, args));
    add(numlet::tool::AddSplitCommand(app));
    add(numlet::tool::AddShortenCommand(app));
    add(numlet::tool::AddExtendCommand(app));

    const std::string named = NamedSubcommand(args);
    if (!named.empty()) {
        const auto known = app.get_subcommands([&](const CLI::App* sub) {
            return sub->get_name() == named;
        });
        if (known.empty()) {
            std::cerr << "numlet: unknown subcommand: " << numlet::tool::Quoted(named)
                      << "; use " << kSubcommandList << "\n";
            return kUsageError;
        }
        // Set before parsing, so that parse errors, and through the reference the messages in
        // main, already begin with "numlet split", for example.
        command = "numlet " + named;
    }

    // The parser reads these pointers into the strings of args, not argv. They are collected after
    // the Add calls because changing a string could move its characters; args must stay untouched
    // until parse returns.
    std::vector<char*> arranged;
    for (std::string& arg : args) arranged.push_back(arg.data());
    // Success and RequiredError both derive from ParseError, so their handlers have to stand
    // before its own.
    try {
        app.parse(static_cast<int>(arranged.size()), arranged.data());
    } catch (const CLI::Success& e) {
        return app.exit(e); // --help, --version
    } catch (const CLI::RequiredError& e) {
        // A missing subcommand and a missing required option arrive as the same exception; the
        // name found earlier tells them apart.
        if (named.empty()) {
            std::cerr << "numlet: a subcommand is required: " << kSubcommandList << "\n";
        } else {
            std::cerr << command << ": " << e.what() << "\n"
                      << "Run with --help for more information.\n";
        }
        return kUsageError;
    } catch (const CLI::ParseError& e) {
        std::cerr << command << ": " << e.what() << "\n"
                  << "Run with --help for more information.\n";
        return kUsageError;
    }
    // The parser lets exactly one subcommand through, so the order of the map, which is by
    // pointer, does not matter.
    for (auto& [sub, runner] : runners) {
        if (sub->parsed()) return runner();
    }
    return kUsageError;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe ends the tool quietly, as it ends other filters, also
    // when the parent process ignores the signal.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
    // Declared outside the try block so that the handlers can still use the name Run stored in it.
    std::string command = "numlet";
    int status = 0;
    try {
        status = Run(argc, argv, command);
    } catch (const std::bad_alloc&) {
        // Sends out results printed before the failure, so that they come ahead of the message.
        std::cout.flush();
        std::cerr << command << ": out of memory\n";
        status = numlet::tool::kRunError;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << command << ": " << e.what() << "\n";
        status = numlet::tool::kRunError;
    } catch (...) {
        std::cout.flush();
        std::cerr << command << ": unexpected error\n";
        status = numlet::tool::kRunError;
    }
    // Asked last, after success and failure alike: output that could not be written turns even
    // kUsageError into kRunError.
    if (!numlet::tool::OutputWritten(command)) return numlet::tool::kRunError;
    return status;
}

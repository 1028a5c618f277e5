// pellix-t9-tool: the librarian's files without a window.
#include "platform/CZTRProcess.h"
#include "platform/CZTRResource.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

#include <cstdio>

namespace
{
const char* const generalHelp = "usage: pellix-t9-tool COMMAND [arguments]\n"
                                "\n"
                                "Inspects and converts the Pellix T9 Librarian's files.\n"
                                "\n"
                                "commands:\n"
                                "  list FILE [--json]      list the programs of a file\n"
                                "  convert IN OUT [...]    convert between .plxlib, .plxprog, .plxpreset and .syx\n"
                                "  ports                   list the MIDI ports and find the Pellix T9\n"
                                "  receive OUT [...]       receive the library or programs from the Pellix T9\n"
                                "  send IN [...]           send a library or programs to the Pellix T9\n"
                                "  diff A [B] [...]        compare two files, or a file with the Pellix T9\n"
                                "  find [...] [PATH...]    find programs by name or author, and duplicates\n"
                                "  help [COMMAND]          this text, or a command's own\n"
                                "  --version               the version of the tool\n"
                                "\n"
                                "Run 'pellix-t9-tool COMMAND --help' for a command's options.\n";

// An empty or unknown name falls through to the general help, which a bare "help" relies on. A new
// command needs its line here, in the command list of main and in the chain that runs it.
const char* helpFor(const juce::String& command)
{
    if (command == "list")
        return tool::listHelp;
    if (command == "convert")
        return tool::convertHelp;
    if (command == "ports")
        return tool::portsHelp;
    if (command == "receive")
        return tool::receiveHelp;
    if (command == "send")
        return tool::sendHelp;
    if (command == "diff")
        return tool::diffHelp;
    if (command == "find")
        return tool::findHelp;
    return generalHelp;
}

// Splits the words after the command without knowing which command it is. From "a.syx --slot A3
// --name=Lead --json" come the positional a.syx and the options slot = A3, name = Lead and json =
// 1.
tool::Arguments parse(const juce::StringArray& words)
{
    // Only these names take the following word as their value. In "--json a.plxlib" the file
    // therefore stays positional. An option added here is accepted by the parser for every
    // command.
    static const juce::StringArray valueOptions{"slot",   "channel", "data-id",  "name",  "author", "copyright", "date",
                                                "prefix", "version", "programs", "slots", "in",     "out"};
    tool::Arguments arguments;
    for (int i = 0; i < words.size(); ++i)
    {
        const auto& word = words[i];
        if (! word.startsWith("--"))
        {
            arguments.positional.add(word);
            continue;
        }
        auto name = word.substring(2);
        juce::String value = "1";
        if (name.containsChar('='))
        {
            // The value is taken before the name is cut, as both come from the same text. Only the
            // first equals sign splits, so "--name=a=b" gives the value a=b.
            value = name.fromFirstOccurrenceOf("=", false, false);
            name = name.upToFirstOccurrenceOf("=", false, false);
        }
        else if (valueOptions.contains(name) && i + 1 < words.size())
        {
            // Moving the index on keeps the value from being read again as a positional argument.
            value = words[++i];
        }
        // The word is kept as typed, for the error message in main.
        if (! valueOptions.contains(name) && name != "json" && name != "help" && name != "virtual-instrument" &&
            name != "instrument" && name != "duplicates")
            arguments.unknownOptions.add(word);
        // A repeated option replaces the earlier one, so the last value counts.
        arguments.options.set(name, value);
    }
    return arguments;
}
} // namespace

int main(int argc, char** argv)
{
    CZTRProcess::writeUtf8Output();
    auto words = CZTRProcess::arguments(argc, argv);

    if (words.isEmpty())
        return tool::usageError(generalHelp);

    // The command must be the first word; it is removed so that the first positional argument is
    // the command's own.
    const auto command = words[0];
    words.remove(0);
    const auto arguments = parse(words);

    if (command == "help" || command == "--help" || command == "-h")
    {
        tool::print(helpFor(arguments.positional.isEmpty() ? juce::String() : arguments.positional[0]));
        return 0;
    }
    // Handled ahead of the command list, which does not contain it and would reject it as unknown.
    if (command == "--version")
    {
        tool::print(juce::String("pellix-t9-tool ") + PELLIX_VERSION + "\n");
        return 0;
    }
    static const juce::StringArray commands{"list", "convert", "ports", "receive", "send", "diff", "find"};
    if (! commands.contains(command))
    {
        std::fprintf(stderr, "pellix-t9-tool: unknown command \"%s\"\n\n", command.toRawUTF8());
        return tool::usageError(generalHelp);
    }
    // Comes before the check for unknown options, so a request for help is answered even beside a
    // mistyped option, and before the command runs, so no file is needed.
    if (arguments.has("help"))
    {
        tool::print(helpFor(command));
        return 0;
    }
    // Only the first unknown option is named. Nothing has run yet, so a mistyped option cannot
    // lead to a transfer or a written file.
    if (! arguments.unknownOptions.isEmpty())
    {
        std::fprintf(stderr, "pellix-t9-tool: unknown option %s\n\n", arguments.unknownOptions[0].toRawUTF8());
        return tool::usageError(helpFor(command));
    }

    // Messages in the user's language, as the librarian shows them.
    int result = 0;
    // The last branch takes whatever is left, which is "send" only because the list above has
    // turned away other words. A command added there without a branch here would run as a send.
    if (command == "list")
        result = tool::runList(arguments);
    else if (command == "convert")
        result = tool::runConvert(arguments);
    else if (command == "ports")
        result = tool::runPorts(arguments);
    else if (command == "receive")
        result = tool::runReceive(arguments);
    else if (command == "diff")
        result = tool::runDiff(arguments);
    else if (command == "find")
        result = tool::runFind(arguments);
    else
        result = tool::runSend(arguments);
    // No application object runs here to do this at shutdown, so the singletons that the command
    // created are deleted by hand. It has to follow the command, which is why the result waits in
    // a variable.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}

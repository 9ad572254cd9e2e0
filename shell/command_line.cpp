// command_line.cpp -- the options of the hearthmoor executable, GNU style
#include "shell/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int START_GAME = -1;

constexpr char USAGE[] =
    "Usage: hearthmoor [OPTION]...\n"
    "A small village game for one player.\n"
    "\n"
    "      --fullscreen   start fullscreen\n"
    "      --windowed     start in a window\n"
    "      --volume N     sound volume, 0 (silent) to 100 (full)\n"
    "      --mute         play without sound this time\n"
    "      --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "F11 or Alt+Enter toggles fullscreen while playing. The choice of fullscreen or\n"
    "window and the volume are remembered in $XDG_CONFIG_HOME/hearthmoor/settings\n"
    "(~/.config/hearthmoor/settings by default); --mute is for one run only.\n";

int Fail(const std::string& message)
{
    fprintf(stderr, "hearthmoor: %s\nTry 'hearthmoor --help' for more information.\n", message.c_str());
    return EXIT_USAGE;
}

int ShowHelp(const char*, SettingsOverride*)
{
    fputs(USAGE, stdout);
    return EXIT_SUCCESS;
}

int ShowVersion(const char*, SettingsOverride*)
{
    puts("Hearthmoor " HEARTHMOOR_VERSION);
    return EXIT_SUCCESS;
}

int Fullscreen(const char*, SettingsOverride* override)
{
    override->fullscreen = 1;
    return START_GAME;
}

int Windowed(const char*, SettingsOverride* override)
{
    override->fullscreen = 0;
    return START_GAME;
}

int Mute(const char*, SettingsOverride* override)
{
    override->mute = 1;
    return START_GAME;
}

int Volume(const char* value, SettingsOverride* override)
{
    char* end = nullptr;
    long volume = strtol(value, &end, 10);
    if (value[0] < '0' || value[0] > '9' || *end || volume > VOLUME_MAX)
        return Fail(std::string("bad volume '") + value + "' (0 to 100)");
    override->volume = static_cast<int>(volume);
    return START_GAME;
}

struct Option {
    const char* name;
    int takesValue;
    int (*apply)(const char* value, SettingsOverride* override);  // START_GAME or an exit code
};

constexpr Option options[] = {
    {.name = "--help", .takesValue = 0, .apply = ShowHelp},
    {.name = "--version", .takesValue = 0, .apply = ShowVersion},
    {.name = "--fullscreen", .takesValue = 0, .apply = Fullscreen},
    {.name = "--windowed", .takesValue = 0, .apply = Windowed},
    {.name = "--mute", .takesValue = 0, .apply = Mute},
    {.name = "--volume", .takesValue = 1, .apply = Volume},
};

const Option* FindOption(const std::string& name)
{
    for (const Option& option : options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// One argument (with the next when it is the option's value); advances at past what it used.
int ApplyArgument(int argc, const char* const* argv, int& at, SettingsOverride* override)
{
    std::string argument = argv[at];
    size_t equals = argument.find('=');
    std::string name = argument.substr(0, equals);
    if (argument.compare(0, 2, "--") != 0)
        return Fail("unexpected argument '" + argument + "'");
    const Option* option = FindOption(name);
    if (!option)
        return Fail("unknown option '" + name + "'");
    if (!option->takesValue && equals != std::string::npos)
        return Fail("option '" + name + "' takes no value");
    if (!option->takesValue)
        return option->apply(nullptr, override);
    if (equals != std::string::npos)
        return option->apply(argv[at] + equals + 1, override);
    if (at + 1 >= argc)
        return Fail("option '" + name + "' needs a value");
    return option->apply(argv[++at], override);
}

}  // namespace

int ParseCommandLine(int argc, const char* const* argv, SettingsOverride* override)
{
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--") == 0) {
            if (at + 1 < argc)
                return Fail(std::string("unexpected argument '") + argv[at + 1] + "'");
            break;
        }
        int result = ApplyArgument(argc, argv, at, override);
        if (result != START_GAME)
            return result;
    }
    return START_GAME;
}

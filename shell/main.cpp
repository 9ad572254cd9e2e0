// main.cpp -- the hearthmoor executable: the game on the real engine backend
#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    SettingsOverride override;
    int exitCode = ParseCommandLine(argc, argv, &override);
    if (exitCode >= 0)
        return exitCode;
    UseSettings(override);
    return HearthmoorMain();
}

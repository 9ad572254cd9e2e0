// asset_path.cpp -- where "Assets/..." lives: the working directory, beside the executable, or installed
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/backend.h"

namespace {

// Found once per run: the folder that holds our executable.
std::string executableDir;
int executableDirKnown;

int IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

const std::string& ExecutableDir()
{
    if (!executableDirKnown) {
        char buffer[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) {
            std::string exe(buffer, static_cast<size_t>(length));
            size_t slash = exe.rfind('/');
            if (slash != std::string::npos)
                executableDir = exe.substr(0, slash);
        }
        executableDirKnown = 1;
    }
    return executableDir;
}

int StartsWithAssetsFolder(const char* path)
{
    return std::strncmp(path, "Assets/", 7) == 0;
}

}  // namespace

std::string ResolveAssetPath(const char* path)
{
    if (!path)
        return std::string();
    // The working directory wins when it has an Assets folder (how the game is run);
    // otherwise the copy beside the executable, then the installed one under share/.
    if (!StartsWithAssetsFolder(path) || IsDirectory("Assets"))
        return path;
    const std::string& dir = ExecutableDir();
    if (dir.empty())
        return path;
    for (const char* root : {"/", "/../share/hearthmoor/"}) {
        std::string base = dir + root;
        if (IsDirectory(base + "Assets"))
            return base + path;
    }
    return path;
}

std::string PlatformResolveAssetPath(const char* path)
{
    return ResolveAssetPath(path);
}

// key_script.cpp -- the runner's key files: one event a line, by frame
#include "tools/key_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/keys.h"
#include "engine/small_file.h"

namespace {

// Turns the text of a key file into events sorted by frame. LoadKeyScript reads the file and
// passes its text to ParseKeyScript, which has ParseLine check each line and ParseKeyName resolve
// the key. The first bad line ends the parse with an error that carries its line number, and
// LoadKeyScript puts the path in front. Events are appended to the caller's vector, so what it
// held before stays and is sorted along with the new ones.
struct NamedKey {
    const char* name;
    int key;
};

const NamedKey namedKeys[] = {
    {"SPACE", VK_SPACE}, {"ENTER", VK_ENTER}, {"ESC", VK_ESCAPE}, {"CTRL", VK_CTRL},
    {"UP", VK_UP},       {"DOWN", VK_DOWN},   {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT},
};

bool ParseWhole(const std::string& word, long& value)
{
    // Nine digits at most keep the value under 1000000000, which fits an int as well as a 32-bit
    // long.
    if (word.empty() || word.size() > 9)
        return false;
    char* end = nullptr;
    value = strtol(word.c_str(), &end, 10);
    // The digit test shuts out what strtol alone would accept, such as "+5" or "-5".
    return *end == '\0' && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ParseSeconds(const std::string& word, float& seconds)
{
    char* end = nullptr;
    double value = strtod(word.c_str(), &end);
    // The limits are zero and one hour, both allowed. strtod also reads "nan" and "inf", and turns
    // "1e999" into infinity; isfinite refuses them.
    if (word.empty() || *end != '\0' || !std::isfinite(value) || value < 0.0 || value > 3600.0)
        return false;
    seconds = static_cast<float>(value);
    return true;
}

bool ParseLine(const std::string& line, ScriptEvent& event)
{
    std::istringstream words(line);
    std::string frame, verb, argument, extra;
    // Three words must be there and a fourth must not, so "10 down W now" is refused.
    if (!(words >> frame >> verb >> argument) || (words >> extra))
        return false;
    long number = 0;
    if (!ParseWhole(frame, number))
        return false;
    event.frame = static_cast<int>(number);
    if (verb == "dt") {
        event.kind = SCRIPT_DT;
        return ParseSeconds(argument, event.seconds);
    }
    if (verb != "down" && verb != "up")
        return false;
    event.kind = verb == "down" ? SCRIPT_DOWN : SCRIPT_UP;
    event.key = ParseKeyName(argument);
    return event.key > 0;
}

}  // namespace

int ParseKeyName(const std::string& name)
{
    // Tested before the numeric codes, so "5" is the digit key with code 53. Code 5 has to be
    // written with a leading zero, as "05".
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];  // letters and digits are their own codes
    for (const NamedKey& named : namedKeys)
        if (name == named.name)
            return named.key;
    long code = 0;
    if (ParseWhole(name, code) && code >= 1 && code <= 255)
        return static_cast<int>(code);
    // 0 means unknown, and ParseLine turns it into a failure.
    return 0;
}

bool ParseKeyScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline leaves the carriage return of a CRLF file on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // The test looks at the first character that is not a blank, so a comment may be indented.
        if (first == std::string::npos || line[first] == '#')
            continue;
        ScriptEvent event{};
        if (!ParseLine(line, event)) {
            error = "line " + std::to_string(number) + ": expected 'FRAME down KEY', 'FRAME up KEY' or 'FRAME dt SECONDS'";
            return false;
        }
        events.push_back(event);
    }
    // Lines may come in any order of frames. The sort must be stable: it keeps the file order
    // within a frame, so a down and an up of the same key are not swapped.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool LoadKeyScript(const char* path, std::vector<ScriptEvent>& events, std::string& error)
{
    std::string text;
    int status = ReadSmallFile(path, MAX_KEY_FILE_BYTES, text);
    if (status != SMALL_FILE_READ) {
        error = std::string("cannot read key file '") + path + "': " + SmallFileStatusText(status);
        return false;
    }
    if (ParseKeyScript(text, events, error))
        return true;
    error = std::string(path) + ": " + error;
    return false;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry point per kind of input the app takes from outside. Each must return for any
// bytes without crashing, hanging or tripping a sanitizer; what it finds is logged, never
// thrown. The same functions back the corpus tests and the libFuzzer targets.
namespace fuzz {

struct Target {
    const char* name;
    void (*run)(std::string_view bytes);
    // Files whose bytes seed it (the shipped pack, the test scripts, hand-made cases).
    std::vector<std::string> (*seeds)();
};

// The stored user record: the settings value, as Base64 of JSON or as JSON itself.
void UserRecord(std::string_view bytes);
// The stored my-videos list.
void MyVideos(std::string_view bytes);
// One catalogue file of the content pack, named by its catalogue.
void Catalogue(const std::string& catalogue, std::string_view bytes);
// The pack's manifest, pack.json.
void PackManifest(std::string_view bytes);
// A scenario script, line by line, on an engine whose frames cost nothing.
void Scenario(std::string_view bytes);
// A picture file as the renderer meets it: the header check, then the decoder.
void Picture(std::string_view bytes);
// One language's string table of the pack, loaded through the pack's list of languages.
void StringTable(std::string_view bytes);
// The reminders file of the desktop notification centre, loaded and then written again.
void Notifications(std::string_view bytes);

// Every target, catalogues one by one.
const std::vector<Target>& Targets();

}  // namespace fuzz

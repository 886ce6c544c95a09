/*
 * Turns a name, a picture and a voice into a stored caller with a PNG and a playable clip.
 * MakeCaller checks the parts, WriteNewParts writes the files into the callers folder, and the
 * list is stored last, so it does not point at files still to be written. Names of files written
 * on the way gather in `made`, which a failure uses to delete them.
 */
#include "calls/CallerMaker.h"

#include <system_error>
#include <vector>

#include "media/CallerClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/PictureFile.h"

namespace brondel {

namespace {

// A name in callers/ nothing uses yet, finished or not.
std::string FreshName(const std::filesystem::path& folder, int index, const char* extension) {
    // Both the final name and its .part twin must be free, so a clip still being written keeps its
    // number. With caller_4_1.mp4 and caller_4_2.mp4.part in the folder, the result is
    // caller_4_3.mp4.
    for (int n = 1;; ++n) {
        std::string name = "caller_" + std::to_string(index) + "_" + std::to_string(n) + extension;
        std::error_code error;
        if (!std::filesystem::exists(folder / name, error) && !std::filesystem::exists(folder / (name + ".part"), error)) return name;
    }
}

// The clip holds both, so a new picture or a new voice makes a new clip, with the other part
// taken from what is kept; the files made are added to `made`. Why not, when they cannot be.
std::string WriteNewParts(platform::Engine& engine, const CallerParts& parts, const OwnCaller* existing, OwnCaller& caller,
                          std::vector<std::string>& made) {
    const std::filesystem::path folder = OwnCallers::Of(engine).Folder();
    std::optional<platform::Texture> square = parts.picture;
    if (!square && existing) square = ImportCallerPicture(folder / existing->picture).value;
    platform::AudioClipPtr voice = parts.voice;
    if (!voice && existing) voice = ImportCallerVoice(engine, folder / existing->clip).value.value_or(nullptr);
    if (!square || !voice) return "the kept picture or voice no longer reads";
    if (parts.picture) {
        caller.picture = FreshName(folder, caller.index, ".png");
        if (!platform::WritePngFile(*square, folder / caller.picture, engine.Log())) return "the picture could not be written";
        made.push_back(caller.picture);
    }
    caller.clip = FreshName(folder, caller.index, ".mp4");
    std::unique_ptr<platform::Recorder> writer = platform::MediaSystem::Of(engine).CreateClipWriter();
    if (!writer) return "there is no encoder";
    // Listed before it is written, so a clip that fails to encode or to play is also removed by
    // the caller's cleanup.
    made.push_back(caller.clip);
    if (std::string problem = WriteCallerClip(*writer, *square, *voice, folder / caller.clip); !problem.empty()) return problem;
    const platform::ClipCheck check = platform::MediaSystem::Of(engine).Probe()(folder / caller.clip);
    if (!check.playable) return "the clip made does not play: " + check.problem;
    return {};
}

}  // namespace

MadeCaller MakeCaller(platform::Engine& engine, const CallerParts& parts) {
    OwnCallers& callers = OwnCallers::Of(engine);
    const std::string name = TrimmedName(parts.name);
    if (!IsValidCallerName(name)) return {std::nullopt, "Give the caller a name of 1 to 30 characters"};
    // An edited caller that is no longer in the list counts as new: it then needs both a picture
    // and a voice, and gets the next free index.
    const OwnCaller* existing = parts.editing ? callers.Find(parts.editing) : nullptr;
    if (!parts.picture && !existing) return {std::nullopt, "Choose a picture for the caller"};
    if (!parts.voice && !existing) return {std::nullopt, "Give the caller a voice"};

    // Work goes on in a copy; the stored entry changes only through Put, once the files are there.
    OwnCaller caller = existing ? *existing : OwnCaller{callers.NextIndex(), name, {}, {}};
    caller.name = name;
    const std::filesystem::path folder = callers.Folder();
    std::vector<std::string> made;
    auto fail = [&](const std::string& problem) {
        engine.Log().Error("New caller: '{}' could not be saved: {}", name, problem);
        std::error_code error;
        for (const std::string& file : made) std::filesystem::remove(folder / file, error);
        return MadeCaller{std::nullopt, "The caller could not be saved"};
    };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An edit of the name alone writes no files and goes straight to the list.
    if (parts.picture || parts.voice) {
        if (std::string problem = WriteNewParts(engine, parts, existing, caller, made); !problem.empty()) return fail(problem);
    }
    if (!callers.Put(engine, caller)) return fail("the list could not be stored");
    engine.Log().Info("New caller: '{}' saved as caller {}", caller.name, caller.index);
    return {caller, {}};
}

}  // namespace brondel

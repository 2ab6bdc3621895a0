// The school game: plays the bundled content in a window, or headless for tests and replays.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/Backends.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TextCase.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "game/SchoolGame.h"
#include "velakit/Velakit.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/options/Options.h"
#include "velakit/save/SaveSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "School Escape";
// Exit status: bad content, a start that failed or a screenshot that could not be written; and
// a command line (or the input file it names) that cannot be used.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Frames a headless demonstration keeps running after its last scripted input, so the effects
// of that input (a list that runs, a scene that loads) play out.
constexpr uint64_t kDemoTailFrames = 120;
// Frame counts and frame numbers on the command line go as far as a script's may.
constexpr uint64_t kMaxFrame = Engine::ScriptedInput::kMaxFrame;
// The same limits as a script's own step, so a step from the command line stays within what an
// input file may name.
constexpr double kMinDt = Engine::ScriptedInput::kMinStep;
constexpr double kMaxDt = Engine::ScriptedInput::kMaxStep;

// One parsed --screenshot request. It is due when `frame` equals the frame count read after a
// tick, which is why FRAME starts at 1 and not 0.
struct Screenshot {
    uint64_t frame = 0;
    std::string path;
};

// A save or load of one slot at the end of a frame.
struct SlotRequest {
    uint64_t frame = 0;
    int32_t saveID = 0;
};

// An argument as messages quote it: long ones are cut.
std::string Shown(std::string_view text) {
    constexpr size_t kMaxShown = 60;
    // The limit counts bytes: a text of 60 comes back whole, one of 61 as its first 60 bytes with
    // "..." after them.
    return text.size() <= kMaxShown ? std::string(text)
                                    : std::string(text.substr(0, kMaxShown)) + "...";
}

// The problem with `text` as a whole number from `min` to `max`, both ends allowed, or "" when it
// fits. CLI11 takes an empty string from a validator as success, so this result can be returned to
// it unchanged. The number itself is not handed back; callers parse the accepted text again.
std::string WholeNumberError(const std::string& text, int64_t min, int64_t max) {
    int64_t value = 0;
    if (Engine::NumberText::TryParseInt(text, value) && value >= min && value <= max) {
        return {};
    }
    return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", got '" + Shown(text) + "'";
}

CLI::Validator WholeNumber(int64_t min, int64_t max) {
    // The limits are captured by value because CLI11 calls the check while parsing, after this
    // function has returned. The second argument is the description the help prints beside the
    // option.
    return CLI::Validator(
        [min, max](std::string& text) { return WholeNumberError(text, min, max); },
        "INT in " + std::to_string(min) + ".." + std::to_string(max));
}

// `range` shows min and max as the help and the messages print them.
CLI::Validator Seconds(double min, double max, const std::string& range) {
    // The test uses `min` and `max`, while `range` is plain text that nothing compares with them,
    // so a caller that changes the limits has to change the text as well.
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            double value = 0;
            // Written so that NaN fails too.
            if (Engine::NumberText::TryParseFloat(text, value) && value >= min && value <= max) {
                return {};
            }
            return "expected seconds in " + range + ", got '" + Shown(text) + "'";
        },
        "SECONDS in " + range);
}

// Whether the path ends in an image type that TakeScreenshot can write. The comparison is in lower
// case, so "shot.PNG" passes; a path without an extension yields an empty one and fails.
bool WritesExtension(const fs::path& path) {
    const std::string extension = Engine::ToLowerAscii(path.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Picks the writer for a path that WritesExtension has already accepted, so a false result means
// PNG. A new image type added there needs a branch in TakeScreenshot too, or it would be written
// as PNG data.
bool IsJpeg(const fs::path& path) {
    const std::string extension = Engine::ToLowerAscii(path.extension().string());
    return extension == ".jpg" || extension == ".jpeg";
}

// Declared ahead of its body because the parsers below use it on text they have just checked.
int64_t ParsedInt(const std::string& text);

// "FRAME:REST" with `rest` named `what` in messages; the problem with it, or "" when it is good.
std::string ParseFrameAnd(const std::string& text, const char* what, uint64_t& frame,
                          std::string& rest) {
    // The split is at the first colon, so the rest may contain more of them: "120:C:/shots/a.png"
    // gives frame 120 and "C:/shots/a.png".
    const size_t colon = text.find(':');
    // Refuses text with no colon and text that ends at it, such as "120" and "120:", so `rest` is
    // not empty on success.
    if (colon == std::string::npos || colon + 1 >= text.size()) {
        return "expected FRAME:" + std::string(what) + ", got '" + Shown(text) + "'";
    }
    const std::string frameText = text.substr(0, colon);
    // The lower limit is 1 because requests run after a tick, when the first frame has already
    // been counted.
    if (std::string error = WholeNumberError(frameText, 1, static_cast<int64_t>(kMaxFrame));
        !error.empty()) {
        return "FRAME " + error;
    }
    int64_t number = 0;
    // The result can be ignored: WholeNumberError has just parsed the same text. The cast below
    // keeps the value, since it is at least 1.
    Engine::NumberText::TryParseInt(frameText, number);
    frame = static_cast<uint64_t>(number);
    rest = text.substr(colon + 1);
    return {};
}

// "FRAME:PATH"; the problem with it, or "" when it is good.
std::string ParseScreenshot(const std::string& text, Screenshot& out) {
    // `out` is filled in before the extension is tested, so on an error it may hold half a
    // request. Callers may use it only when the returned text is empty.
    if (std::string error = ParseFrameAnd(text, "PATH", out.frame, out.path); !error.empty()) {
        return error;
    }
    if (!WritesExtension(out.path)) {
        return "PATH must end in .png, .jpg or .jpeg, got '" + Shown(out.path) + "'";
    }
    return {};
}

// "FRAME:ID" with a save slot from 0 to 49.
std::string ParseSlotRequest(const std::string& text, SlotRequest& out) {
    std::string slot;
    if (std::string error = ParseFrameAnd(text, "ID", out.frame, slot); !error.empty()) {
        return error;
    }
    // Slots are numbered from 0, so the highest ID is one below the number of slots. The "ID "
    // prefix tells this error apart from one about FRAME.
    if (std::string error = WholeNumberError(slot, 0, Vela::SaveSystem::kMaxSaveSlots - 1);
        !error.empty()) {
        return "ID " + error;
    }
    out.saveID = static_cast<int32_t>(ParsedInt(slot));
    return {};
}

CLI::Validator SlotRequestCheck() {
    // The check parses into a throwaway request and keeps nothing but the message. The texts stay
    // in Options as typed, and SlotRequests parses them again once the command line as a whole has
    // been accepted.
    return CLI::Validator(
        [](std::string& text) {
            SlotRequest request;
            return ParseSlotRequest(text, request);
        },
        "FRAME:ID");
}

// Turns the --save or --load texts into requests, in the order given. The parser's message is
// dropped because SlotRequestCheck has already refused texts that would produce one; texts from
// elsewhere would need their own check first.
std::vector<SlotRequest> SlotRequests(const std::vector<std::string>& texts) {
    std::vector<SlotRequest> requests;
    for (const std::string& text : texts) {
        SlotRequest request;
        ParseSlotRequest(text, request);
        requests.push_back(request);
    }
    return requests;
}

CLI::Validator ScreenshotRequest() {
    // Uses the same parser that main later runs on the accepted texts, so what is accepted here
    // and what is used there cannot drift apart.
    return CLI::Validator(
        [](std::string& text) {
            Screenshot shot;
            return ParseScreenshot(text, shot);
        },
        "FRAME:PATH");
}

// A profile's name: typed text, so its length is checked here.
constexpr size_t kMaxProfileName = 100;

CLI::Validator ProfileNameCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The size is in bytes, as the message says, so a name with multi-byte UTF-8
            // characters reaches the limit with fewer than 100 of them.
            if (text.empty() || text.size() > kMaxProfileName) {
                return "expected a profile name of 1 to " + std::to_string(kMaxProfileName) +
                       " bytes, got '" + Shown(text) + "'";
            }
            return {};
        },
        "NAME");
}

// "NAME=VALUE" of --option; the problem with it, or "" when it is good.
std::string ParseOptionValue(const std::string& text, std::string& name, double& value) {
    const size_t equals = text.find('=');
    // Without an '=' `equals` is npos, and std::min turns that into the text's length: the whole
    // text becomes the name and `rest` stays empty. So "subtitles" alone is reported as a wrong
    // value for subtitles, not as an unknown option.
    name = text.substr(0, std::min(equals, text.size()));
    const std::string rest = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    if (name == "subtitles") {
        if (rest != "on" && rest != "off") {
            return "subtitles takes on or off, got '" + Shown(rest) + "'";
        }
        // The setting travels as a number so that one `double` serves all five options;
        // ApplyOptionValues turns it back with `value != 0`.
        value = rest == "on" ? 1 : 0;
        return {};
    }
    if (name == "language") {
        if (std::string error = WholeNumberError(rest, 0, Vela::Options::kMaxProfiles);
            !error.empty()) {
            return "language " + error;
        }
        value = static_cast<double>(ParsedInt(rest));
        return {};
    }
    if (name == "sfx" || name == "music" || name == "speech") {
        // The range test is negated as a whole so that NaN, which fails both comparisons, is
        // refused. "sfx=0.5" gives 0.5, and 0 and 1 themselves are allowed.
        if (!Engine::NumberText::TryParseFloat(rest, value) || !(value >= 0 && value <= 1)) {
            return name + " takes a volume from 0 to 1, got '" + Shown(rest) + "'";
        }
        return {};
    }
    return "expected language=, subtitles=, sfx=, music= or speech=, got '" + Shown(text) + "'";
}

CLI::Validator OptionValueCheck() {
    return CLI::Validator(
        [](std::string& text) {
            std::string name;
            double value = 0;
            return ParseOptionValue(text, name, value);
        },
        "NAME=VALUE");
}

// "ID:LABEL" of --rename-save.
std::string ParseRenameSave(const std::string& text, int32_t& saveID, std::string& label) {
    const size_t colon = text.find(':');
    // A label must have at least one byte: "3:" is refused just like "3". Later colons belong to
    // the label, so "3:Lab: door" names save 3 "Lab: door".
    if (colon == std::string::npos || colon + 1 >= text.size()) {
        return "expected ID:LABEL, got '" + Shown(text) + "'";
    }
    const std::string id = text.substr(0, colon);
    if (std::string error = WholeNumberError(id, 0, Vela::SaveSystem::kMaxSaveSlots - 1);
        !error.empty()) {
        return "ID " + error;
    }
    saveID = static_cast<int32_t>(ParsedInt(id));
    label = text.substr(colon + 1);
    // Labels share the byte limit of profile names, so changing kMaxProfileName changes both.
    if (label.size() > kMaxProfileName) {
        return "LABEL is longer than " + std::to_string(kMaxProfileName) + " bytes";
    }
    return {};
}

CLI::Validator RenameSaveCheck() {
    return CLI::Validator(
        [](std::string& text) {
            int32_t saveID = 0;
            std::string label;
            return ParseRenameSave(text, saveID, label);
        },
        "ID:LABEL");
}

// Writes the current screen to `path` and returns whether that worked. Both kinds of failure are
// logged here, so RunFrames has only the result to remember. With no active renderer there is
// nothing to capture, and that counts as a failure.
bool TakeScreenshot(const std::string& path) {
    Engine::Renderer* renderer = Engine::ActiveRenderer();
    Engine::Image image;
    if (renderer == nullptr || !renderer->CaptureScreen(image)) {
        Engine::Log::Error("Could not capture the screen for " + path + ".");
        return false;
    }
    const bool ok =
        IsJpeg(path) ? Engine::WriteJpeg(path, image, 90) : Engine::WritePng(path, image);
    if (!ok) {
        Engine::Log::Error("Could not write the screenshot " + path + ".");
    }
    return ok;
}

// The command line as typed. CLI11 writes to a field when its option is given, so the initialisers
// here are the defaults. Numbers are kept as text: the validators then check exactly what was
// typed with the engine's own number parser, and an empty string can mean "not given".
struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::string frames;  // empty: not given
    std::string dt;
    std::string inputFile;
    std::string dataDir;
    // The default is "0" and not an empty string because main parses the seed without asking
    // whether it was given.
    std::string seed = "0";
    std::string contentDir = SCHOOL_ESCAPE_CONTENT_DIR;
    std::string logLevel = "info";
    std::vector<std::string> screenshots;
    std::vector<std::string> saves;
    std::vector<std::string> loads;
    std::string audioOut;
    bool checkContent = false;
    bool listSaves = false;
    std::vector<std::string> deleteProfiles;
    std::string profile;
    std::string renameProfile;
    bool listProfiles = false;
    std::vector<std::string> optionValues;
    std::vector<std::string> renameSaves;
};

// Binds each option to a field of `o`. CLI11 keeps references to those fields and fills them in
// when it parses, so `o` must stay alive and in place until ParseCommandLine has returned. A text
// that fails its check stops the parse, which is what lets later code parse the same texts again
// without handling errors.
void DeclareOptions(CLI::App& app, Options& o) {
    const std::string frameRange = "0 to " + std::to_string(kMaxFrame);
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--fullscreen", o.fullscreen,
                 "Start in full screen (F11 or Alt+Enter switches it in the window)");
    app.add_option("--frames", o.frames, "Run this many frames (" + frameRange + "), then exit")
        ->check(WholeNumber(0, static_cast<int64_t>(kMaxFrame)));
    // The range "0.0001..1" is written by hand and has to follow kMinDt and kMaxDt when they
    // change.
    app.add_option("--dt", o.dt,
                   "Fixed frame step in seconds (deterministic runs); overrides the step of an "
                   "input file")
        ->check(Seconds(kMinDt, kMaxDt, "0.0001..1"));
    app.add_option("--input", o.inputFile,
                   "Scripted input file (touches and buttons by frame); it plays at its own fixed "
                   "step, 1/60 s unless it names one")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", o.dataDir, "Folder for saves and preferences");
    app.add_option("--seed", o.seed, "Seed of the random numbers")
        ->check(WholeNumber(0, INT64_MAX));
    app.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    app.add_option("--screenshot", o.screenshots,
                   "FRAME:PATH, a .png, .jpg or .jpeg of that frame (FRAME 1 to " +
                       std::to_string(kMaxFrame) + "; repeatable)")
        ->check(ScreenshotRequest());
    // The "0 to 49" in this help text is written out, while the check takes its limit from
    // SaveSystem::kMaxSaveSlots; the two must be kept in step.
    app.add_option("--save", o.saves,
                   "FRAME:ID, save the game in slot ID (0 to 49, 0 the "
                   "autosave) after that frame (repeatable)")
        ->check(SlotRequestCheck());
    app.add_option("--load", o.loads,
                   "FRAME:ID, load the save in slot ID after that frame "
                   "(repeatable)")
        ->check(SlotRequestCheck());
    app.add_option("--audio-out", o.audioOut,
                   "Write the mixed sound to this WAV file (48 kHz stereo, 16-bit) instead of a "
                   "sound card; the sound is mixed on the game's clock");
    app.add_flag("--list-saves", o.listSaves,
                 "Print each save in the data folder and whether it can be loaded, and exit");
    app.add_option("--delete-profile", o.deleteProfiles,
                   "Delete the profile of that name at start-up (repeatable)")
        ->check(ProfileNameCheck());
    app.add_option("--profile", o.profile,
                   "Play in the profile of that name, made from the active one when it is new")
        ->check(ProfileNameCheck());
    app.add_option("--rename-profile", o.renameProfile, "Rename the active profile")
        ->check(ProfileNameCheck());
    app.add_option("--option", o.optionValues,
                   "NAME=VALUE, set an option at start-up: language=INDEX, subtitles=on|off, "
                   "sfx=, music= or speech=VOLUME (0 to 1) (repeatable)")
        ->check(OptionValueCheck());
    app.add_option("--rename-save", o.renameSaves,
                   "ID:LABEL, give the listed save of that ID a label when the run ends "
                   "(repeatable)")
        ->check(RenameSaveCheck());
    app.add_flag("--list-profiles", o.listProfiles,
                 "Print each profile and its options after the profile flags, and exit");
    app.add_flag("--check-content", o.checkContent,
                 "Check every content file, print each problem, and exit (1 if any)");
    app.footer(
        "Frame counts and frame numbers (--frames, --screenshot, and the frames of an "
        "input file) go up to " +
        std::to_string(kMaxFrame) +
        ".\nExit status: 0 done; 1 content problems, a failed start or screenshot; 2 a "
        "bad command line or input file.");
}

// Parses the command line; the exit status when the program should stop here.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help as a ParseError with exit code 0, so this is not a
        // failure: app.exit prints the help and returns the status to end with.
        if (e.get_exit_code() == 0) {
            return app.exit(e);  // --help
        }
        constexpr size_t kMaxMessage = 300;
        std::string message = e.what();
        // The message can quote what was typed, which may be very long, so it is cut to 300 bytes
        // before printing.
        if (message.size() > kMaxMessage) {
            message = message.substr(0, kMaxMessage) + "...";
        }
        std::fprintf(stderr, "%s\nRun with --help for more information.\n", message.c_str());
        return kExitUsage;
    }
    return std::nullopt;
}

// Prints the problems found in the content folder and returns the exit status. It looks up types
// by what has been registered, so main calls it after the three registrations, and before a
// runtime or window exists.
int CheckContent(const std::string& contentDir) {
    const Engine::ContentReport report = Engine::CheckContent(contentDir);
    if (report.Empty()) {
        std::printf("Content in %s: no problems.\n", contentDir.c_str());
        return 0;
    }
    // The report goes through "%s" because it may contain percent signs, which printf would
    // otherwise read as format codes.
    std::printf("%s", report.ToString().c_str());
    std::printf("%zu problem(s) in %s\n", report.Count(), contentDir.c_str());
    return kExitFailure;
}

// For text that a whole-number check has already accepted: the parse result is ignored, so a
// caller cannot tell bad text from a real value.
int64_t ParsedInt(const std::string& text) {
    int64_t value = 0;
    Engine::NumberText::TryParseInt(text, value);
    return value;
}

// Prints each listed save and whether it loads; the exit status.
int ListSaves() {
    Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
    if (save == nullptr) {
        Engine::Log::Error("The game has no save system.");
        return kExitFailure;
    }
    // The loop and the count below read foundSaveFiles, so the list has to be gathered from the
    // data folder first.
    save->GatherSaveFiles();
    std::printf("%zu save(s) in %s\n", save->foundSaveFiles.size(),
                save->PersistentDataPath().c_str());
    for (const Vela::SaveFile& saveFile : save->foundSaveFiles) {
        // An unreadable save is part of the answer and not an error of the listing: it is printed
        // with its problem and the exit status stays 0.
        const std::string problem = save->CheckSaveFile(saveFile);
        std::printf("Save %d '%s': %s\n", saveFile.saveID, saveFile.label.c_str(),
                    problem.empty() ? "ok" : ("unreadable - " + problem).c_str());
    }
    return 0;
}

// The ID of the profile of that name, or -1.
int32_t FindProfile(const Vela::Options& options, const std::string& name) {
    // IDs can have gaps once a profile has been deleted, so the whole range is tried and not just
    // the first few. If two profiles share the name, the one with the lowest ID is returned.
    for (int32_t ID = 0; ID < Vela::Options::kMaxProfiles; ++ID) {
        if (Vela::Options::DoesProfileIDExist(ID) && options.GetProfileIDName(ID) == name) {
            return ID;
        }
    }
    return -1;
}

void ReportActiveProfile() {
    const Vela::OptionsData* data = Vela::Options::optionsData();
    if (data != nullptr) {
        Engine::Log::Info("Profile " + std::to_string(Vela::Options::GetActiveProfileID()) + " '" +
                          data->label + "' is active.");
    }
}

void ApplyOptionValues(const std::vector<std::string>& texts) {
    // The values are applied in the order typed, so with "sfx=0.2" followed by "sfx=0.8" the
    // volume ends at 0.8.
    for (const std::string& text : texts) {
        std::string name;
        double value = 0;
        ParseOptionValue(text, name, value);
        const float volume = static_cast<float>(value);
        if (name == "language") {
            Vela::Options::SetLanguage(static_cast<int32_t>(value));
        } else if (name == "subtitles") {
            Vela::Options::SetSubtitles(value != 0);
        } else if (name == "sfx") {
            Vela::Options::SetSFXVolume(volume);
        } else if (name == "music") {
            // The last branch can stand for speech without testing for it because OptionValueCheck
            // lets through no sixth name. An option added to ParseOptionValue needs its own branch
            // here, or its value would be set as the speech volume.
            Vela::Options::SetMusicVolume(volume);
        } else {
            Vela::Options::SetSpeechVolume(volume);
        }
    }
}

// The profile flags run in the order a player would: deletions, the profile to play in, its new
// name; then the options, which go to the profile in play.
bool ApplyProfileFlags(const Options& o) {
    Vela::Options* options = Vela::KickStarter::options();
    if (options == nullptr) {
        Engine::Log::Error("The game has no options.");
        return false;
    }
    const bool profileFlags =
        !o.deleteProfiles.empty() || !o.profile.empty() || !o.renameProfile.empty();
    // Content without profiles still has options, so the --option values are applied and only the
    // profile flags are dropped, with a warning.
    if (!options->settings.useProfiles) {
        if (profileFlags) {
            Engine::Log::Warning("This content keeps no profiles; the profile flags are ignored.");
        }
        ApplyOptionValues(o.optionValues);
        return true;
    }
    for (const std::string& name : o.deleteProfiles) {
        // The name is looked up afresh for each deletion, so an earlier one is taken into account:
        // giving the same name twice looks for a second profile of that name and warns if there is
        // none. A failed deletion does not stop the others.
        const int32_t ID = FindProfile(*options, name);
        if (ID < 0) {
            Engine::Log::Warning("There is no profile '" + name + "' to delete.");
            continue;
        }
        Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
        if (save == nullptr || !save->DeleteProfileID(ID)) {
            Engine::Log::Warning("Could not delete profile '" + name + "'.");
            continue;
        }
        Engine::Log::Info("Deleted profile " + std::to_string(ID) + " '" + name + "'.");
    }
    if (!o.profile.empty()) {
        const int32_t ID = FindProfile(*options, o.profile);
        // An existing profile is switched to and an unknown name creates one. With
        // --delete-profile Ann --profile Ann, the deletion has run first, so Ann starts again as a
        // new profile.
        if (ID >= 0) {
            Vela::Options::SwitchProfileID(ID);
        } else if (options->CreateProfile(o.profile) >= 0) {
            Engine::Log::Info("Created profile " +
                              std::to_string(Vela::Options::GetActiveProfileID()) + " '" +
                              o.profile + "'.");
        }
    }
    if (!o.renameProfile.empty()) {
        // Renames whichever profile is active by now, so with --profile Ann --rename-profile Bea
        // it is Ann that becomes Bea.
        options->RenameProfile(o.renameProfile, Vela::Options::kActiveProfileIndex, true);
    }
    ApplyOptionValues(o.optionValues);
    ReportActiveProfile();
    return true;
}

// Prints each profile with its options; the exit status.
int ListProfiles() {
    // `options` is used without a null test because main gets here only after ApplyProfileFlags
    // has succeeded, and that fails when there are no options.
    const Vela::Options* options = Vela::KickStarter::options();
    const int32_t active = Vela::Options::GetActiveProfileID();
    std::printf("%d profile(s)\n", options->GetNumProfiles());
    for (int32_t ID = 0; ID < Vela::Options::kMaxProfiles; ++ID) {
        if (!Vela::Options::DoesProfileIDExist(ID)) {
            continue;
        }
        // The active profile is copied from the options in use, so the line shows the values this
        // run has just applied; the others are read from their stored preferences.
        const std::optional<Vela::OptionsData> record =
            ID == active && Vela::Options::optionsData() != nullptr
                ? std::optional<Vela::OptionsData>(*Vela::Options::optionsData())
                : Vela::Options::LoadPrefsFromID(ID, false, false);
        if (!record) {
            continue;
        }
        std::printf("Profile %d '%s'%s: language %d, subtitles %s, sfx %s, music %s, speech %s\n",
                    ID, record->label.c_str(), ID == active ? " (active)" : "", record->language,
                    record->showSubtitles ? "on" : "off",
                    Engine::NumberText::FormatFloat(record->sfxVolume).c_str(),
                    Engine::NumberText::FormatFloat(record->musicVolume).c_str(),
                    Engine::NumberText::FormatFloat(record->speechVolume).c_str());
    }
    return 0;
}

// Gives finished saves their new labels. It gathers the save files again, and main calls it after
// CompleteSaves, so a save made during this run can be renamed too. An ID with no save is logged
// and skipped, and the remaining ones still run.
void RenameSaves(const std::vector<std::string>& texts) {
    Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
    if (save == nullptr || texts.empty()) {
        return;
    }
    save->GatherSaveFiles();
    for (const std::string& text : texts) {
        int32_t saveID = 0;
        std::string label;
        ParseRenameSave(text, saveID, label);
        if (!save->DoesSaveExist(saveID)) {
            Engine::Log::Warning("There is no save " + std::to_string(saveID) + " to rename.");
            continue;
        }
        save->RenameSaveByID(label, saveID);
        Engine::Log::Info("Save " + std::to_string(saveID) + " is now '" + label + "'.");
    }
}

// What RunFrames has to do at the end of particular frames. The lists need no sorting: they are
// searched in full after a tick, and several requests may name the same frame.
struct FrameRequests {
    std::vector<Screenshot> screenshots;
    std::vector<SlotRequest> saves;
    std::vector<SlotRequest> loads;
};

// Carries out the requests due at `frame`, as saves or as loads depending on `saving`. It reports
// no result: main's event handlers log how a save or load ended, and a missing save system is
// logged here, when a request falls due.
void RunSlotRequests(const std::vector<SlotRequest>& requests, uint64_t frame, bool saving) {
    Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
    for (const SlotRequest& request : requests) {
        if (request.frame != frame) {
            continue;
        }
        if (save == nullptr) {
            Engine::Log::Error("The game has no save system.");
        } else if (saving) {
            save->SaveGame(request.saveID);
        } else {
            save->LoadGame(request.saveID);
        }
    }
}

// Runs frames until `lastFrame` (none: until the window closes or the game quits).
bool RunFrames(Engine::Runtime& runtime, std::optional<uint64_t> lastFrame,
               const FrameRequests& requests) {
    bool screenshotsOk = true;
    // The count is tested before the tick, so a limit of 0 runs no frames, and a limit of 60 makes
    // frame 60 the last.
    while (!lastFrame || Engine::Time::FrameCount() < *lastFrame) {
        runtime.Tick();
        const uint64_t frame = Engine::Time::FrameCount();
        for (const Screenshot& shot : requests.screenshots) {
            if (shot.frame == frame) {
                // TakeScreenshot stands on the left of && so that it still runs after an earlier
                // failure. Swapped round, one failed screenshot would suppress the rest.
                screenshotsOk = TakeScreenshot(shot.path) && screenshotsOk;
            }
        }
        // Loads are issued before saves, and screenshots before both. The order matters when one
        // frame number is used for several requests.
        RunSlotRequests(requests.loads, frame, false);
        RunSlotRequests(requests.saves, frame, true);
        const Engine::InputService* input = runtime.Input();
        // Quitting is checked after the requests, so those due in the last frame are still carried
        // out. Any of the three sources ends the run: the backend, the input or the game itself.
        if (Engine::BackendQuitRequested() || (input != nullptr && input->QuitRequested()) ||
            runtime.QuitRequested()) {
            break;
        }
    }
    return screenshotsOk;
}

}  // namespace

// Parses and checks the command line, registers the types, builds the runtime, loads the first
// scene, applies the profile flags and then runs frames. The order is mostly fixed: each step uses
// what an earlier one set up. The flags that only print something leave as soon as what they need
// is ready.
int main(int argc, char** argv) {
    Engine::RegisterBackends();
    CLI::App app{"School Escape: a touch-driven first-person escape game."};
    Options o;
    DeclareOptions(app, o);
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) {
        return *status;
    }

    Engine::LogSeverity severity = Engine::LogSeverity::Info;
    // The name has already been limited to the five known ones, so the parse result is not looked
    // at.
    Engine::Log::ParseSeverity(o.logLevel, severity);
    Engine::Log::SetStderrLevel(severity);

    // Parsed this early because the choice of backend below depends on whether any screenshot is
    // wanted.
    std::vector<Screenshot> screenshots;
    for (const std::string& request : o.screenshots) {
        Screenshot shot;
        ParseScreenshot(request, shot);
        screenshots.push_back(shot);
    }

    const Engine::BackendKind backend = Engine::ChooseBackend(o.headless, !screenshots.empty());
    // Anything but a window counts as headless from here on, including a run that fell back for
    // want of a display. Input, frame step, sound and the length of the run all follow this value
    // and not the --headless flag.
    const bool runsHeadless = backend != Engine::BackendKind::Window;
    if (!o.headless && runsHeadless) {
        Engine::Log::Info("No display found: running headless.");
    }

    Engine::TypeRegistry& types = Engine::Types();
    Engine::RegisterEngineTypes(types);
    Vela::RegisterTypes(types);
    Game::RegisterTypes(types);

    if (o.checkContent) {
        return CheckContent(o.contentDir);
    }

    // Scripted input: the given file, or in a headless run the content's demonstration.
    Engine::ScriptedInput script;
    // Set when a script was loaded. It makes the run use the script's step and its input, even in
    // a window.
    bool scripted = false;
    if (!o.inputFile.empty()) {
        script = Engine::ScriptedInput::LoadFile(o.inputFile);
        // A file named on the command line must be free of errors, or the run stops with the usage
        // status before a runtime has been built.
        if (!script.Errors().empty()) {
            Engine::Log::Error("The input file " + o.inputFile + " has problems; see above.");
            return kExitUsage;
        }
        scripted = true;
    } else if (runsHeadless) {
        const fs::path demo = fs::path(o.contentDir) / "demo-input.json";
        if (fs::exists(demo)) {
            script = Engine::ScriptedInput::LoadFile(demo.string());
            scripted = true;
        }
    }

    Engine::RuntimeConfig config;
    config.contentRoot = o.contentDir;
    config.dataDir =
        o.dataDir.empty() ? Engine::DataFolder::Default("school-escape") : fs::path(o.dataDir);
    config.seed = static_cast<uint64_t>(ParsedInt(o.seed));
    // A script replays at its own fixed step, window or not, so it plays the same everywhere.
    double dt = 0;
    // `dt` stays 0 when the option is absent. The check refuses steps below kMinDt, so 0 cannot be
    // a typed value and the test below can use it as "not given".
    if (!o.dt.empty()) {
        Engine::NumberText::TryParseFloat(o.dt, dt);
    }
    // The first that applies wins: --dt, the script's step, 1/60 s for a headless run, and
    // otherwise 0 for a window without a fixed step. With --dt 0.01 and an input file, the step is
    // 0.01.
    config.fixedFrameSeconds =
        dt > 0 ? dt : (scripted ? script.Step() : (runsHeadless ? 1.0 / 60.0 : 0.0));
    // A window plays through the sound card; headless runs and recordings mix on the game's clock.
    config.audioBackend = o.audioOut.empty() && !runsHeadless ? "sdl" : "";
    Engine::Runtime runtime(config);
    // Capture starts before the first scene is loaded, so the recording covers the run from its
    // beginning. No backend is installed yet, so this failure returns without ShutdownBackends.
    if (!o.audioOut.empty() && !runtime.Audio().StartCapture(o.audioOut)) {
        Engine::Log::Error("Could not write the sound to " + o.audioOut + ".");
        return kExitFailure;
    }

    // Once this has succeeded, each way out of main has to call ShutdownBackends first; a new
    // early return below needs the call as well.
    if (!Engine::InstallBackends(runtime, backend, kTitle)) {
        Engine::Log::Error("Could not start the window and renderer.");
        return kExitFailure;
    }
    if (o.fullscreen && backend == Engine::BackendKind::Window) {
        Engine::SetWindowFullscreen(true);
    }
    // A headless run that found no script still gets a HeadlessInput, built from the empty one.
    if (scripted || runsHeadless) {
        runtime.SetInput(std::make_unique<Engine::HeadlessInput>(script));
    }
    // The settings go to the input service that is in place now, so this has to come after
    // SetInput; a service set later would not have them.
    if (Engine::InputService* input = runtime.Input()) {
        input->SetSettings(
            Engine::InputSettings::LoadFile((fs::path(o.contentDir) / "input.json").string()));
    }

    // The count is tested first because front() on an empty list is undefined. The scene started
    // is the first in the build list, by the index stored with it.
    const bool started = runtime.Scenes().SceneCountInBuild() > 0 &&
                         runtime.Scenes().Load(runtime.Scenes().BuildList().front().index);
    if (!started) {
        Engine::Log::Error(runtime.Scenes().SceneCountInBuild() == 0
                               ? "The content folder " + o.contentDir + " lists no scenes."
                               : "The first scene could not be loaded; stopping.");
        Engine::ShutdownBackends(runtime);
        return kExitFailure;
    }

    // Before the profile flags: deleting a profile deletes its saves' screenshots too.
    if (Vela::SaveSystem* save = Vela::KickStarter::saveSystem()) {
        save->settings.saveScreenshots = Vela::SaveScreenshots::ExceptWhenAutosaving;
    }
    if (!ApplyProfileFlags(o)) {
        Engine::ShutdownBackends(runtime);
        return kExitFailure;
    }
    // Comes after the profile flags so that the listing shows their effect. If --list-saves is
    // given as well, this one is printed and the program ends here.
    if (o.listProfiles) {
        const int status = ListProfiles();
        Engine::ShutdownBackends(runtime);
        return status;
    }
    if (o.listSaves) {
        const int status = ListSaves();
        Engine::ShutdownBackends(runtime);
        return status;
    }

    if (Vela::SaveSystem* save = Vela::KickStarter::saveSystem()) {
        // The hooks ask for the active renderer when a picture is taken and do not hold on to one,
        // so they return false when there is none at that moment.
        save->screenCapture = [](Engine::Image& out) {
            Engine::Renderer* renderer = Engine::ActiveRenderer();
            return renderer != nullptr && renderer->CaptureScreen(out);
        };
        save->cameraCapture = [](const Engine::Camera& camera, Engine::Image& out) {
            Engine::Renderer* renderer = Engine::ActiveRenderer();
            return renderer != nullptr && Engine::CaptureCamera(*renderer, camera, out);
        };
    }
    // The game's own lines, whatever the framework's log settings: scripted runs and the kill
    // test read them.
    std::vector<Vela::EventSubscription> saveReports;
    // The subscriptions are kept in `saveReports` until main returns, so the handlers are still in
    // place when CompleteSaves finishes a late save.
    saveReports.push_back(Vela::EventManager::OnFinishSaving.Add([](Vela::SaveFile* saveFile) {
        Engine::Log::Info("Saved slot " + std::to_string(saveFile->saveID) + ".");
    }));
    saveReports.push_back(Vela::EventManager::OnFailSaving.Add([](int32_t saveID) {
        Engine::Log::Warning("Could not save slot " + std::to_string(saveID) + ".");
    }));
    saveReports.push_back(
        Vela::EventManager::OnFinishLoading.Add([] { Engine::Log::Info("Loaded a save."); }));
    saveReports.push_back(Vela::EventManager::OnFailLoading.Add([](int32_t saveID) {
        Engine::Log::Warning("Could not load slot " + std::to_string(saveID) + ".");
    }));

    FrameRequests requests;
    requests.screenshots = screenshots;
    requests.saves = SlotRequests(o.saves);
    requests.loads = SlotRequests(o.loads);
    std::optional<uint64_t> lastFrame;
    // Without --frames a window has no limit, while a headless run must end by itself: a script
    // whose last input is at frame 300 runs to frame 420.
    if (!o.frames.empty()) {
        lastFrame = static_cast<uint64_t>(ParsedInt(o.frames));
    } else if (runsHeadless) {
        lastFrame = script.LastFrame() + kDemoTailFrames;
    }
    // A limit is extended to reach the latest screenshot: --frames 60 with a screenshot at frame
    // 200 runs 200 frames. A run without a limit is left without one.
    for (const Screenshot& shot : screenshots) {
        if (lastFrame) {
            lastFrame = std::max(*lastFrame, shot.frame);
        }
    }

    const bool screenshotsOk = RunFrames(runtime, lastFrame, requests);
    // A save asked for near the end is written and reported, not cut off.
    if (Vela::SaveSystem* save = Vela::KickStarter::saveSystem()) {
        save->CompleteSaves();
    }
    RenameSaves(o.renameSaves);
    Engine::Log::Info("Ran " + std::to_string(Engine::Time::FrameCount()) + " frames" +
                      (runsHeadless ? " headless." : "."));
    Engine::ShutdownBackends(runtime);
    // Only a failed screenshot changes the status at this point; saves, loads and renames that
    // fail are reported in the log.
    return screenshotsOk ? 0 : kExitFailure;
}

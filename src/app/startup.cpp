/*
 * Starts the game: it works out the program's name and folder, settles which cadet record to play,
 * then opens the SDL services and runs the game over that record's settings. A cadet named on the
 * command line is resolved before any window opens. Otherwise a chooser or the new-cadet form runs
 * on a Platform whose settings store reads and writes nothing. CadetStart carries the outcome from
 * step to step: a non-negative exit status ends the run with that status, and an empty settings
 * path means no cadet is chosen yet. The single-instance claim and the window mode need the chosen
 * record, so they come after it and before the game.
 */
#include "app/startup.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/cadet_chooser_dlg.h"
#include "app/cadet_start.h"
#include "app/single_instance.h"
#include "app/window_mode.h"
#include "platform/posix/folder_asset_store.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_appender.h"
#include "platform/posix/posix_record_folder.h"
#include "platform/refused_settings_store.h"
#include "platform/sdl/page_cadet.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_event_queue.h"
#include "platform/sdl/sdl_font_source.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_sound_player.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window_system.h"
#include "profile/training_settings.h"
#include "records/session_log.h"

namespace qz {
namespace {

constexpr const char* kSelfExe = "/proc/self/exe";
constexpr const char* kFallbackName = "quizendo";

// Reads the running program's path from the /proc link, and gives none when the link cannot be
// read or is empty.
std::optional<std::filesystem::path> SelfPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink(kSelfExe, ec);
  if (ec || self.empty())
    return std::nullopt;
  return self;
}

// Says what stops the game on stderr and, where possible, in a box.
int Fail(MessageBox* box, const std::string& app_name, const std::string& text) {
  // The message always goes to stderr. The box is used only when one is given, for when no window
  // could be opened or an error is not an asset error.
  std::fprintf(stderr, "%s: %s\n", app_name.c_str(), text.c_str());
  if (box != nullptr)
    box->Show(app_name, text, MessageIcon::kStop);
  // Returns 1 so callers can return Fail(...) directly as their exit status.
  return 1;
}

// The chooser reads and writes no settings: the cadet's are read once chosen.
class NoSettings : public SettingsStore {
 public:
  std::string GetString(std::string_view, std::string_view, std::string_view fallback) override {
    return std::string(fallback);
  }
  int GetInt(std::string_view, std::string_view, int fallback) override { return fallback; }
  void WriteString(std::string_view, std::string_view, std::string_view) override {}
  void WriteInt(std::string_view, std::string_view, int) override {}
  // Save reports success without writing anything, since nothing here is stored.
  bool Save(std::string*) override { return true; }
};

// Makes the new cadet's record with the name and birth date given, before the game reads it;
// the belt then follows the age, as for any first run. Exit status 1 when it cannot be made
// (said in a box).
CadetStart MakeNewCadet(Platform& platform, CadetRoster& roster, RecordFolder& records,
                        const NewCadetEntry& entry) {
  std::string error;
  // StartNewCadet makes the record and fills `error` on failure. A non-negative status here is
  // that failure.
  CadetStart start = StartNewCadet(roster, records, &error);
  if (start.m_nExitStatus >= 0) {
    Fail(&platform.message_box, platform.app_name, "cannot add a cadet: " + error);
    return start;
  }
  // The name and birth date are written into the new record's file under the version section, with
  // the names ReadCadetIdentity reads, before the game opens the file.
  IniSettingsStore store(start.m_strSettingsPath);
  store.WriteString(kVersionText, "CadetName", entry.m_strName);
  store.WriteInt(kVersionText, "BDateDay", entry.m_nDay);
  store.WriteInt(kVersionText, "BDateMonth", entry.m_nMonth);
  store.WriteInt(kVersionText, "BDateYear", entry.m_nYear);
  if (!store.Save(&error)) {
    Fail(&platform.message_box, platform.app_name, "cannot add a cadet: " + error);
    // A record whose values could not be saved is not played: the status is 1 with no path.
    return CadetStart{"", "", 1};
  }
  return start;
}

// New cadet, then that cadet's record; exit status 0, and no cadet made, when the player
// closes the box.
CadetStart AskNewCadet(Platform& platform, CadetRoster& roster, RecordFolder& records) {
  CNewCadetDlg form(platform);
  const int result = form.RunModal();
  // RunModal gives -1 when the window could not be built. The throw is reported by
  // RunApplication's catch.
  if (result == -1)
    throw std::runtime_error("cannot build the window New cadet: " + form.LastError());
  // Any result other than OK means the player closed the form. Status 0 ends the run quietly with
  // no cadet made.
  if (result != kIdOk)
    return CadetStart{"", "", 0};
  return MakeNewCadet(platform, roster, records, form.Entry());
}

// Who is training?, then the record of the cadet chosen, or of the new cadet made with the
// name and birth date given; exit status 0 when the player leaves.
CadetStart ChooseCadet(Platform& platform, CadetRoster& roster, RecordFolder& records) {
  CCadetChooserDlg chooser(platform, roster);
  const int result = chooser.RunModal();
  if (result == -1)
    throw std::runtime_error("cannot build the window Who is training?: " + chooser.LastError());
  // A chosen cadet's record comes from StartOf, and any result other than the two choices means
  // the player left.
  if (result == CCadetChooserDlg::kChoseCadet)
    return StartOf(roster, records, chooser.ChosenIndex());
  if (result != CCadetChooserDlg::kChoseNewCadet)
    return CadetStart{"", "", 0};
  return MakeNewCadet(platform, roster, records, chooser.NewCadet());
}

}  // namespace

// Uses the stem of the program's path: first from the /proc link, then from argv[0], then the
// fixed fallback. For example, "/opt/game/bin/x" gives "x".
std::string ApplicationName(const char* argv0) {
  std::optional<std::filesystem::path> self = SelfPath();
  if (self)
    return self->stem().string();
  if (argv0 != nullptr && *argv0 != '\0')
    return std::filesystem::path(argv0).stem().string();
  return kFallbackName;
}

// The program's folder: from the /proc link, else from argv[0] made absolute, else the current
// folder when making it absolute fails.
std::filesystem::path ExecutableDir(const char* argv0) {
  std::optional<std::filesystem::path> self = SelfPath();
  if (self)
    return self->parent_path();
  std::error_code ec;
  const std::filesystem::path given = argv0 != nullptr ? argv0 : "";
  std::filesystem::path full = std::filesystem::absolute(given, ec);
  return ec ? std::filesystem::current_path() : full.parent_path();
}

int RunApplication(int argc, char** argv, const CommandLine& line,
                   const std::function<int(Platform&)>& game) {
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  const std::string app_name = ApplicationName(argv0);

  // The records' folder is the folder that holds the default settings file, so the first cadet's
  // "<app>.ini" and the other cadets' files sit side by side.
  const std::filesystem::path first_settings_path = IniSettingsStore::DefaultPath(app_name);
  PosixRecordFolder records(first_settings_path.parent_path().string());
  CadetRoster roster(records, app_name);
  CadetStart start;
  // A cadet given on the command line is resolved before SDL starts, so its errors go only to the
  // given stream and it can end the run with no window.
  if (line.m_cadetChoice != CadetChoice::kNew) {
    start = ResolveNamedCadet(roster, records, line, app_name, stderr);
    if (start.m_nExitStatus >= 0)
      return start.m_nExitStatus;
  }

  std::string error;
  // Without video there is no message box either, so this failure is told only on stderr.
  std::unique_ptr<SdlVideo> video = SdlVideo::Start(&error);
  if (!video) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", app_name.c_str(), error.c_str());
    return 1;
  }
  SdlMessageBox message_box;
  const std::filesystem::path exe_dir = ExecutableDir(argv0);
  // The asset folder is looked for from the program's folder. The message names "<exe_dir>/assets"
  // when it is not found.
  std::optional<std::filesystem::path> asset_dir = FolderAssetStore::Locate(exe_dir);
  if (!asset_dir) {
    return Fail(&message_box, app_name,
                "cannot find the game's files: " + (exe_dir / "assets").string());
  }

  try {
    FolderAssetStore assets(*asset_dir);
    SdlFontSource fonts;
    SdlClock clock;
    SdlWindowSystem windows;
    SdlEventQueue events(windows);
    SdlSoundPlayer sound(assets, clock);
    PosixFileAppender files;

    // An empty path means no cadet was settled from the command line: --new-cadet asks for one
    // with the new-cadet form, and anything else opens the chooser.
    if (start.m_strSettingsPath.empty()) {
      NoSettings no_settings;
      Platform asking{clock, events,      sound, message_box, windows,     assets,
                      fonts, no_settings, files, app_name,    kLogFileName};
      start = line.m_cadetChoice == CadetChoice::kNew ? AskNewCadet(asking, roster, records)
                                                      : ChooseCadet(asking, roster, records);
      if (start.m_nExitStatus >= 0)
        return start.m_nExitStatus;
    }

    const std::string settings_path = start.m_strSettingsPath;
    // The claim is for this record's path. A non-empty refusal text ends the run with status 1
    // before the game starts.
    const SingleInstance instance = ClaimSingleInstance(app_name, settings_path);
    if (!instance.m_strRefusal.empty())
      return Fail(&message_box, app_name, instance.m_strRefusal);
    SayIfUnlocked(instance, app_name, message_box);
    TellPageCadetRecord(std::filesystem::path(settings_path).filename().string());

    IniSettingsStore file_settings(settings_path);
    // The wrapper gets the refusal carried by the start. It is used instead of the plain file
    // store only when that refusal is non-empty.
    RefusedSettingsStore refused_settings(file_settings, start.m_strRefusal);
    SettingsStore& settings =
        start.m_strRefusal.empty() ? static_cast<SettingsStore&>(file_settings) : refused_settings;
    // The window mode is chosen from the record's settings and the command line before the game's
    // Platform is built over the same settings.
    ChooseWindowMode(windows, settings, line.m_windowChoice, app_name);
    Platform platform{clock, events,   sound, message_box, windows,     assets,
                      fonts, settings, files, app_name,    kLogFileName};
    return game(platform);
  } catch (const AssetError& e) {
    return Fail(&message_box, app_name, e.what());
  } catch (const std::exception& e) {
    return Fail(nullptr, app_name, e.what());
  }
}

}  // namespace qz

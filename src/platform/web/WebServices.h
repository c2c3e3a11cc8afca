#pragma once

// What the page gives the game besides its canvas: the settings folder kept in the
// browser's IndexedDB, the clipboard, addresses opened in a new tab, the browser's
// language and the share link in the page's address.

#include <functional>
#include <optional>
#include <string>

namespace web {

// The settings folder: a folder of the in-memory file system whose files live in
// IndexedDB. Mount reads them in and calls `ready` (with false when IndexedDB could not
// be read: the game then runs with the folder empty, and says so once).
constexpr const char* kSettingsFolder = "/kingsway";
void MountSettings(std::function<void(bool loaded)> ready);
// Writes the folder's changes to IndexedDB, all in one transaction (so a closed tab
// keeps either the old files or the new ones), when any file changed since the last
// write. Cheap when nothing did; one write at a time, another follows if needed. A
// failed write is said once, and the files stay in memory for the next try.
void PersistSettings();

// The browser's clipboard. Writing goes to it directly (after a gesture); reading takes
// what the player last pasted into the page (Ctrl+V), or what the browser lets the page
// read when it has been allowed to, or else what the game last copied.
void SetClipboard(const std::string& text);
std::string GetClipboard();
void WatchClipboard();

// Opens an address in a new tab (the caller checked it).
void OpenInNewTab(const std::string& url);

// The first of the browser's languages the game has texts for ("de", "pt-BR"), else its
// first; "" when it says none.
std::string BrowserLanguage();

// The level code of a share link (#level=CODE) in the page's address, if any; and the
// link that opens `code` on this page.
std::optional<std::string> SharedLevelCode();
std::string ShareLink(const std::string& code);
// Calls `changed` when the page's address changes to another share link.
void WatchShareLink(std::function<void()> changed);

// The page's own loading cover comes down: the first frame is up.
void FirstFrameShown();

// A named moment of the start on the page's performance timeline ("kingsway.<name>"),
// where the benchmark and the browser's own profiler see it.
void Mark(const char* name);

}  // namespace web

/*
 * Carries calls between C++ and the page's JavaScript. The functions in web call EM_JS scripts;
 * answers that come later return through exported functions, which run a std::function kept in a
 * static slot. Text a script returns is a _malloc buffer that Take copies and frees, while text
 * passed to a script is only borrowed for the call. MountSettings has to come before
 * PersistSettings, which does nothing until the mount has set Module.kingswaySettings.
 */
#include "platform/web/WebServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace {

std::function<void(bool)>& MountCallback() {
    static std::function<void(bool)> callback;
    return callback;
}

std::function<void()>& ShareCallback() {
    static std::function<void()> callback;
    return callback;
}

std::string Take(char* text) {
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

}  // namespace

extern "C" {

// Empties the slot before calling, so a callback runs once at most, and one that mounts again
// keeps the new callback it stored.
EMSCRIPTEN_KEEPALIVE void kingsway_settings_mounted(int loaded) {
    auto ready = std::move(MountCallback());
    MountCallback() = nullptr;
    if (ready) ready(loaded != 0);
}

EMSCRIPTEN_KEEPALIVE void kingsway_settings_write_failed(const char* why) {
    Log::Error("Cannot keep the settings in this browser: {0}", std::string(why));
}

EMSCRIPTEN_KEEPALIVE void kingsway_share_link_changed() {
    if (ShareCallback()) ShareCallback()();
}

}  // extern "C"

// clang-format off
EM_JS(void, kingsway_mark, (const char* name), {
    if (self.performance && performance.mark) performance.mark("kingsway." + UTF8ToString(name));
});

// IndexedDB answers later, so kingswaySignature, assigned after syncfs is started, exists when the
// callback needs it. The signature taken there covers the files as loaded, so unchanged files are
// not written back.
EM_JS(void, kingsway_mount_settings, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.kingswaySettings = { path, busy: false, again: false, signature: "", failedOnce: false };
    FS.syncfs(true, (error) => {
        if (error) console.warn("kingsway: the saved settings could not be read:", error);
        Module.kingswaySettings.signature = Module.kingswaySignature(path);
        _kingsway_settings_mounted(error ? 0 : 1);
    });
    // Every file's path, size and time: what tells that something changed since the last
    // write.
    Module.kingswaySignature = (root) => {
        const parts = [];
        const walk = (dir) => {
            for (const name of FS.readdir(dir)) {
                // readdir lists the folder itself and its parent too; following them would make
                // walk recurse without end.
                if (name === "." || name === "..") continue;
                const full = dir + "/" + name;
                const stat = FS.stat(full);
                if (FS.isDir(stat.mode)) walk(full);
                else parts.push(full + ":" + stat.size + ":" + stat.mtime.getTime());
            }
        };
        walk(root);
        return parts.join("|");
    };
    // A closed or hidden tab keeps what was written last.
    const flush = () => _kingsway_persist_now();
    addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") flush();
    });
});

EM_JS(void, kingsway_persist_settings, (), {
    const s = Module.kingswaySettings;
    if (!s) return;
    if (s.busy) {
        // Calls made during a write collapse into one follow-up: three of them set the same flag
        // three times.
        s.again = true;
        return;
    }
    const signature = Module.kingswaySignature(s.path);
    if (signature === s.signature) return;
    s.busy = true;
    FS.syncfs(false, (error) => {
        s.busy = false;
        if (error) {
            if (!s.failedOnce) {
                s.failedOnce = true;
                const why = String(error && (error.message || error.name || error.errno) || error);
                const text = why;
                const bytes = lengthBytesUTF8(text) + 1;
                const at = _malloc(bytes);
                stringToUTF8(text, at, bytes);
                _kingsway_settings_write_failed(at);
                _free(at);
                if (Module.kingswayNotice) Module.kingswayNotice("saving");
            }
        } else {
            // The signature from before the write began: a file changed while it ran still differs
            // and is written next time. After a failure the old signature stays, so the next call
            // tries again.
            s.signature = signature;
            s.failedOnce = false;
        }
        if (s.again) {
            s.again = false;
            _kingsway_persist_now();
        }
    });
});

EM_JS(void, kingsway_set_clipboard, (const char* text), {
    const value = UTF8ToString(text);
    Module.kingswayCopied = value;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch((e) => console.warn("kingsway: the clipboard refused the text:", e && e.message));
    }
});

// The browser's readText only answers later, so this returns at once what the listeners stored
// earlier. An empty paste still counts as one; only undefined falls through to the copied text.
EM_JS(char*, kingsway_get_clipboard, (), {
    const value = Module.kingswayPasted !== undefined ? Module.kingswayPasted : (Module.kingswayCopied || "");
    const bytes = lengthBytesUTF8(value) + 1;
    const at = _malloc(bytes);
    stringToUTF8(value, at, bytes);
    return at;
});

// Call once, as each call adds a fresh set of listeners. Those for presses and keys run in the
// capture phase, so the read starts before handlers further down see the event.
EM_JS(void, kingsway_watch_clipboard, (), {
    // What the player pastes into the page, for the game's next paste.
    document.addEventListener("paste", (e) => {
        const text = e.clipboardData && e.clipboardData.getData("text/plain");
        if (typeof text === "string") Module.kingswayPasted = text;
    });
    // Where the browser lets the page read the clipboard (the player allowed it), what is
    // on it when they press or tap, before the game reads it.
    const refresh = () => {
        if (!navigator.clipboard || !navigator.clipboard.readText || !navigator.permissions) return;
        navigator.permissions.query({ name: "clipboard-read" }).then((status) => {
            if (status.state !== "granted") return;
            return navigator.clipboard.readText().then((text) => { Module.kingswayPasted = text; });
        }).catch(() => {});
    };
    addEventListener("pointerdown", refresh, true);
    addEventListener("keydown", refresh, true);
    addEventListener("focus", refresh);
});

// With noopener the browser returns null even when the tab opened, so null is not taken as a
// failure.
EM_JS(void, kingsway_open_in_new_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (opened) opened.opener = null;
});

EM_JS(char*, kingsway_browser_languages, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    const value = list.join(",");
    const bytes = lengthBytesUTF8(value) + 1;
    const at = _malloc(bytes);
    stringToUTF8(value, at, bytes);
    return at;
});

// Finds level at the start of the fragment or after an ampersand and stops at the next one:
// #x=1&level=A%2B1&y=2 gives A+1. With no level it returns null, which SharedLevelCode turns into
// nullopt.
EM_JS(char*, kingsway_share_code, (), {
    const match = /(?:^#|&)level=([^&]*)/.exec(location.hash || "");
    if (!match) return 0;
    let code = "";
    try {
        code = decodeURIComponent(match[1]);
    } catch (e) {
        // decodeURIComponent throws on a broken escape such as %zz; the code is then passed on as
        // it stands.
        code = match[1];
    }
    const bytes = lengthBytesUTF8(code) + 1;
    const at = _malloc(bytes);
    stringToUTF8(code, at, bytes);
    return at;
});

// Encoding keeps the code whole in the fragment: A&B becomes A%26B, which kingsway_share_code does
// not cut at the ampersand and decodes back.
EM_JS(char*, kingsway_share_link, (const char* code), {
    const value = location.origin + location.pathname + location.search + "#level=" + encodeURIComponent(UTF8ToString(code));
    const bytes = lengthBytesUTF8(value) + 1;
    const at = _malloc(bytes);
    stringToUTF8(value, at, bytes);
    return at;
});

EM_JS(void, kingsway_watch_share_link, (), {
    addEventListener("hashchange", () => _kingsway_share_link_changed());
});

EM_JS(void, kingsway_first_frame_shown, (), {
    if (Module.kingswayShown) Module.kingswayShown();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void kingsway_persist_now() {
    kingsway_persist_settings();
}

namespace web {

void MountSettings(std::function<void(bool)> ready) {
    MountCallback() = std::move(ready);
    kingsway_mount_settings(kSettingsFolder);
}

void PersistSettings() {
    kingsway_persist_settings();
}

void SetClipboard(const std::string& text) {
    kingsway_set_clipboard(text.c_str());
}

std::string GetClipboard() {
    return Take(kingsway_get_clipboard());
}

void WatchClipboard() {
    kingsway_watch_clipboard();
}

void OpenInNewTab(const std::string& url) {
    kingsway_open_in_new_tab(url.c_str());
}

// With sv-SE,pt-BR,en the first entry is remembered, sv is not in the set and pt is, so the whole
// tag pt-BR is returned. Had none matched, sv-SE would be. A tag without a hyphen is compared
// whole.
std::string BrowserLanguage() {
    static const std::set<std::string> translated = {"en", "es", "pt", "de", "fr", "it"};
    std::stringstream list(Take(kingsway_browser_languages()));
    std::string first, code;
    while (std::getline(list, code, ',')) {
        if (code.empty()) continue;
        if (first.empty()) first = code;
        if (translated.contains(code.substr(0, code.find('-')))) return code;
    }
    return first;
}

std::optional<std::string> SharedLevelCode() {
    char* code = kingsway_share_code();
    if (code == nullptr) return std::nullopt;
    return Take(code);
}

std::string ShareLink(const std::string& code) {
    return Take(kingsway_share_link(code.c_str()));
}

// The slot holds the latest callback, but each call adds another hashchange listener, so call it
// once. The event comes for any change of the fragment, so SharedLevelCode may then find no code.
void WatchShareLink(std::function<void()> changed) {
    ShareCallback() = std::move(changed);
    kingsway_watch_share_link();
}

void FirstFrameShown() {
    kingsway_first_frame_shown();
}

void Mark(const char* name) {
    kingsway_mark(name);
}

}  // namespace web

// The page's local storage through small JavaScript functions; see browser_prefs.h. Each one
// catches what the storage throws (SecurityError when refused, QuotaExceededError when full)
// and answers with a status instead, so nothing of it reaches the game as an exception.
#include "app/browser_prefs.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace {

// 0 when the storage answers, else a malloc'd text saying why it does not.
EM_JS(char*, storage_probe, (), {
    try {
        const s = window.localStorage;
        if (!s) return allocateUTF8("the browser has no local storage");
        s.getItem("train-game/");
        return 0;
    } catch (e) {
        return allocateUTF8("the browser's storage is refused: " + e.name);
    }
});

// Every item under the prefix as "key\nvalue\n" lines, malloc'd; 0 when it cannot be read.
EM_JS(char*, storage_read_all, (const char* prefix), {
    try {
        const p = UTF8ToString(prefix);
        const s = window.localStorage;
        let out = "";
        for (let i = 0; i < s.length; ++i) {
            const k = s.key(i);
            const v = k == null ? null : s.getItem(k);
            if (k != null && v != null && k.startsWith(p) && (k + v).indexOf("\n") < 0)
                out += k.substring(p.length) + "\n" + v + "\n";
        }
        return allocateUTF8(out);
    } catch (e) {
        return 0;
    }
});

// 0 on success, else a malloc'd text saying why the write failed.
EM_JS(char*, storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        return allocateUTF8("the browser's storage refused the write: " + e.name);
    }
});

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

}  // namespace

namespace app {

BrowserPrefs::BrowserPrefs() {
    if (Text why{storage_probe()}) {
        error_ = why.get();
        return;
    }
    ok_ = true;
}

std::vector<std::pair<std::string, std::int32_t>> BrowserPrefs::loadAll() {
    std::vector<std::pair<std::string, std::int32_t>> pairs;
    if (!ok_) return pairs;
    const Text all{storage_read_all(std::string(kPrefix).c_str())};
    if (!all) return pairs;
    std::string_view rest(all.get());
    while (!rest.empty()) {
        const std::size_t keyEnd = rest.find('\n');
        if (keyEnd == std::string_view::npos) break;
        const std::size_t valueEnd = rest.find('\n', keyEnd + 1);
        if (valueEnd == std::string_view::npos) break;
        const std::string_view key = rest.substr(0, keyEnd);
        const std::string_view value = rest.substr(keyEnd + 1, valueEnd - keyEnd - 1);
        std::int32_t number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size() && !value.empty())
            pairs.emplace_back(std::string(key), number);
        rest.remove_prefix(valueEnd + 1);
    }
    return pairs;
}

bool BrowserPrefs::write(std::string_view key, std::int32_t value) {
    if (!ok_) return false;
    const std::string item = std::string(kPrefix) + std::string(key);
    if (Text why{storage_write(item.c_str(), std::to_string(value).c_str())}) {
        error_ = why.get();
        return false;
    }
    return true;
}

}  // namespace app

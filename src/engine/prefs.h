// The preferences store: signed 32-bit integers under text keys, the only state the game
// keeps between scenes and launches. Reads come from memory in constant time and allocate
// nothing (the map is looked up with the caller's string_view). Writes land in memory at once
// and go through to a backend: none in tests, SQLite on the desktop, the browser's storage on
// the web. A backend that fails is reported once in the log and the game runs on from memory;
// nothing about the store ever stops the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Log;

// Durable storage behind the store.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // Every stored pair, read once when the store is attached.
    virtual std::vector<std::pair<std::string, std::int32_t>> loadAll() = 0;
    // Writes one value durably; false when the write could not be made.
    virtual bool write(std::string_view key, std::int32_t value) = 0;
    // Why the last call failed, for the log.
    virtual std::string lastError() const { return {}; }
};

class Prefs {
public:
    explicit Prefs(Log& log) : log_(log) {}

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void setInt(std::string_view key, std::int32_t value);

    // Replaces the backend and loads what it holds (memory values it lacks are kept).
    void attach(std::unique_ptr<PrefsBackend> backend);
    std::size_t size() const { return values_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Log& log_;
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> values_;
    std::unique_ptr<PrefsBackend> backend_;
    bool failureLogged_ = false;
};

}  // namespace engine

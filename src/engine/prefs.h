// The preferences store: signed 32-bit integers under text keys, the only state the game
// keeps between scenes and launches. Reads come from memory in constant time and allocate
// nothing (the map is looked up with the caller's string_view). Writes land in memory at once
// and go through to a backend: none in tests, SQLite on the desktop, the browser's storage on
// the web. A backend that fails is reported once in the log and the game runs on from memory,
// trying the backend again at each later write; durable() tells the game (and so the player)
// whether progress is being kept. Nothing about the store ever stops the game.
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
    // Whether writes can reach durable storage now; false for a backend that came up without
    // anywhere to save (its writes then keep trying and report false until one gets through).
    virtual bool ready() const { return true; }
};

// The backend of a game that wanted to save but found nowhere to: it loads nothing, saves
// nothing and says why.
class UnavailableBackend : public PrefsBackend {
  public:
    explicit UnavailableBackend(std::string why) : why_(std::move(why)) {}
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override { return {}; }
    bool write(std::string_view, std::int32_t) override { return false; }
    std::string lastError() const override { return why_; }
    bool ready() const override { return false; }

  private:
    std::string why_;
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
    // False while what is written would be lost at the end of the run: the backend could not
    // save the last write, or came up unable to. True with no backend at all (memory by choice).
    bool durable() const { return durable_; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    Log& log_;
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> values_;
    void noteFailure();

    std::unique_ptr<PrefsBackend> backend_;
    bool durable_ = true;
};

}  // namespace engine

// The plain values of the ads SDK: formats, the test network's unit ids, ad sizes in
// density-independent points (dp), screen positions, pixel rectangles, errors, requests, the
// request configuration and the Notice lists that ad handles deliver their notices through.
// Nothing here touches the runtime; ads_sdk.h builds the handles and the service on these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ads_sdk {

enum class Format { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr int kFormatCount = 4;
std::string_view formatName(Format format);

// The unit ids the local test network serves, one per format; the banner id serves MRECs too.
inline constexpr std::string_view kTestBannerId = "test/banner";
inline constexpr std::string_view kTestInterstitialId = "test/interstitial";
inline constexpr std::string_view kTestRewardedId = "test/rewarded";
inline constexpr std::string_view kTestAppOpenId = "test/app-open";

// A banner view's size in dp. Smart and anchored-adaptive sizes span the screen's width and
// take their height from the screen when the view is laid out, so they follow a resize.
struct AdSize {
    enum class Kind { Fixed, Smart, AnchoredAdaptive };
    // Passed as a width: the whole width of the screen.
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Fixed;
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return {Kind::Fixed, 320, 50}; }
    static constexpr AdSize leaderboard() { return {Kind::Fixed, 728, 90}; }
    static constexpr AdSize mediumRectangle() { return {Kind::Fixed, 300, 250}; }
    static constexpr AdSize smartBanner() { return {Kind::Smart, kFullWidth, 0}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view positionName(AdPosition position);

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };

// Pixels on the screen, origin at the top-left corner, y growing downwards.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// Why a load or a show failed. The message is meant for a log and may be empty.
struct AdError {
    int code = 0;
    std::string message;
};

// What an ad request carries. The game sends plain requests: no keywords.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ChildDirectedTag { Unspecified, ChildDirected, NotChildDirected };

// Applies to every request made after it is installed.
struct RequestConfiguration {
    ChildDirectedTag childDirected = ChildDirectedTag::Unspecified;
};

// Handed to the initialisation completion.
struct InitStatus {
    bool ready = true;
    std::string description;
};

// What a rewarded ad pays, as the network reports it.
struct Reward {
    std::string type;
    int amount = 0;
};

// The handlers attached to one notice of one ad handle. Each add keeps a further handler;
// a raise runs the handlers present when it began, in the order they were added, even if one
// of them destroys the handle meanwhile (the handler list is copied first).
template <class... Args>
class Notice {
  public:
    using Handler = std::function<void(Args...)>;
    void add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    std::size_t count() const { return handlers_.size(); }
    void raise(Args... args) {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace ads_sdk

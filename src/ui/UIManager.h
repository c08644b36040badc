#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class IRandom;
}
namespace AOT::Views {
class View;
}

class Page_Tips;
class Page_PullSaves;
class Page_NetworkRequest;
class Page_NetworkRequestFailed;

// The page manager of the game scene, on the screen canvas: it builds every page, bar and window once
// (start-up step 6), switches the tab pages, hands the navigation callbacks to the pages and owns the global
// overlays (save loading, network wait, request failed, tips). The scene set-up assigns the fifteen screen
// views; the pages live as long as this component.
class UIManager final : public engine::Component {
public:
    // `random` is this manager's own stream: the network-wait page and every talk line fork from it.
    explicit UIManager(std::unique_ptr<engine::IRandom> random);
    ~UIManager() override;

    // ---- the screens, set by the scene set-up ----
    engine::Handle<AOT::Views::View> page_tips;
    engine::Handle<AOT::Views::View> page_pullSaves;
    engine::Handle<AOT::Views::View> page_networkRequest;
    engine::Handle<AOT::Views::View> page_networkRequestFailed;

    // Logs "UIManager初始化", builds the pages in their order, then subscribes the manager's handlers. A
    // missing screen or child throws (the start-up stops at step 6).
    void Init();

    Page_Tips& PageTips() const;
    Page_NetworkRequest& PageNetworkRequest() const;

    std::string TypeName() const override { return "UIManager"; }

private:
    void SubscribeHandlers();

    std::unique_ptr<engine::IRandom> _random;
    std::unique_ptr<Page_Tips> _pageTips;
    std::unique_ptr<Page_PullSaves> _pagePullSaves;
    std::unique_ptr<Page_NetworkRequest> _pageNetworkRequest;
    std::unique_ptr<Page_NetworkRequestFailed> _pageNetworkRequestFailed;
};

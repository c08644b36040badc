#include "ui/UIManager.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "ui/UiBind.h"
#include "ui/overlays/Page_NetworkRequest.h"
#include "ui/overlays/Page_NetworkRequestFailed.h"
#include "ui/overlays/Page_PullSaves.h"
#include "ui/overlays/Page_Tips.h"

#include <stdexcept>
#include <string>

namespace {

AOT::Views::View* Screen(const engine::Handle<AOT::Views::View>& view, const char* name) {
    AOT::Views::View* v = view.Get();
    if (!v)
        throw std::logic_error(std::string("UIManager: the screen ") + name + " is not set");
    return v;
}

template <class P> P& Built(const std::unique_ptr<P>& page, const char* name) {
    if (!page)
        throw std::logic_error(std::string("UIManager: ") + name + " is not built (Init has not run)");
    return *page;
}

} // namespace

UIManager::UIManager(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {
    if (!_random)
        throw std::invalid_argument("UIManager: random = null!");
}

UIManager::~UIManager() = default;

void UIManager::Init() {
    engine::Log::Info("UIManager初始化");
    _pageTips = std::make_unique<Page_Tips>(Screen(page_tips, "page_tips"), true);
    _pagePullSaves = std::make_unique<Page_PullSaves>(Screen(page_pullSaves, "page_pullSaves"), true);
    _pageNetworkRequest = std::make_unique<Page_NetworkRequest>(
        Screen(page_networkRequest, "page_networkRequest"), _random->Fork(), false);
    _pageNetworkRequestFailed = std::make_unique<Page_NetworkRequestFailed>(
        Screen(page_networkRequestFailed, "page_networkRequestFailed"), false);
    SubscribeHandlers();
}

void UIManager::SubscribeHandlers() {
    using AOT::Utls::ObjectBag;
    const engine::Lifetime life = Life();
    Game::RegEvent(GameEvents::IsNetworkRequestFailed, life, [this](const ObjectBag& bag) {
        _pageNetworkRequestFailed->GetGameObject().SetActive(bag.Get<bool>(0));
    });
    Game::RegEvent(GameEvents::IsNetworkRequest, life, [this](const ObjectBag& bag) {
        _pageNetworkRequest->GetGameObject().SetActive(bag.Get<bool>(0));
        _pageNetworkRequest->SetWords();
    });
    Game::RegEvent(GameEvents::IsPullSavesSuccess, life, [this](const ObjectBag& bag) {
        _pagePullSaves->GetGameObject().SetActive(!bag.Get<bool>(0));
    });
    Game::RegEvent(GameEvents::showTips, life,
                   [this](const ObjectBag& bag) { _pageTips->ShowTips(bag.Get<int>(0)); });
}

Page_Tips& UIManager::PageTips() const {
    return Built(_pageTips, "Page_Tips");
}

Page_NetworkRequest& UIManager::PageNetworkRequest() const {
    return Built(_pageNetworkRequest, "Page_NetworkRequest");
}

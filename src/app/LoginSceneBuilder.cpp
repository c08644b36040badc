/*
 * Builds the login screen from its template and wires it up. LoginScene first gets its client id,
 * the PlatformSDK on the same object and the panels and buttons it works with; then clicks are
 * bound to methods of LoginScene and Agreement. Objects are found by their path in the template,
 * so renaming one there means changing the path here. Listeners hold handles, not raw pointers.
 */
#include "app/LoginSceneBuilder.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "platform/login/Agreement.h"
#include "platform/login/LoginScene.h"
#include "platform/login/PlatformSDK.h"
#include "platform/login/PlatformSession.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// A path may go through several levels, such as "Agreement/btn_agree", and is taken from `root`.
// The message names login/Login.json, so this helper fits that template only.
engine::GameObject& Child(engine::GameObject& root, const std::string& path) {
    engine::GameObject* found = root.Find(path);
    if (!found)
        throw std::invalid_argument("login/Login.json: no object '" + path + "'");
    return *found;
}

// Binds a click of the button at `path` to `action` on the component, reached through its handle.
template <class T>
void Bind(engine::GameObject& root, const std::string& path, engine::Handle<T> target, void (T::*action)()) {
    engine::GameObject& object = Child(root, path);
    auto* button = object.GetComponent<engine::Button>();
    if (!button)
        throw std::invalid_argument("login/Login.json: '" + path + "' has no Button");
    // The listener keeps its own copy of the handle, so a click that comes after the component is
    // gone does nothing.
    button->AddListener([target, action] {
        if (T* component = target.Get())
            (component->*action)();
    });
}

} // namespace

void BuildLoginScene(engine::Scene& scene, const std::filesystem::path& dataRoot, PlatformSession& session) {
    const engine::ReadTextResult assets = engine::ReadWholeFile(dataRoot / "assets.json");
    if (!assets.text)
        throw std::invalid_argument((dataRoot / "assets.json").string() + ": cannot be read");
    // The registry takes the catalog's address and the library is built on the registry, so this
    // order of declaration matters: each is destroyed before what it uses. All three end with this
    // call, after the screen has been instanced.
    const engine::SpriteCatalog catalog = engine::SpriteCatalog::FromAssetsJson(*assets.text);
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry, &catalog);
    engine::TemplateLibrary library(dataRoot / "templates", registry);

    engine::GameObject& root = scene.Create("Login");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    PlatformSDK& platformSDK = root.AddComponent<PlatformSDK>();
    LoginScene& login = root.AddComponent<LoginScene>();
    login.clientId = session.Settings().clientId;
    login.platformSDK = &platformSDK;

    engine::GameObject& ui = scene.Instantiate(library.Get("login/Login").Root(), &root);
    login.btn_login = &Child(ui, "btn_login");
    login.SwitchAccountButton = &Child(ui, "SwitchAccountButton");
    login.ExitButton = &Child(ui, "ExitButton");
    login.btn_toQQGroup = &Child(ui, "btn_toQQGroup");
    login.AgeRangeRestrictTip = &Child(ui, "AgeRangeRestrictTip");
    login.NetworkOrClientError = &Child(ui, "NetworkOrClientError");
    // Agreement is added here in code, on a panel that the template supplies, and must exist
    // before its three buttons are bound below.
    Agreement& agreement = Child(ui, "Agreement").AddComponent<Agreement>();

    const engine::Handle<LoginScene> handle = &login;
    Bind(ui, "btn_login", handle, &LoginScene::LoginAsync);
    Bind(ui, "btn_toQQGroup", handle, &LoginScene::ToQQ);
    Bind(ui, "SwitchAccountButton", handle, &LoginScene::OnSwitchAccount);
    Bind(ui, "ExitButton", handle, &LoginScene::OnExit);
    Bind(ui, "AgeRangeRestrictTip/btn_switchAccount", handle, &LoginScene::OnSwitchAccountForRestrict);
    // Closing the error panel only hides it and calls nothing on LoginScene, so the listener needs
    // a handle to the panel alone. It is copied from the field set above and must come after that.
    const engine::Handle<engine::GameObject> errorPanel = login.NetworkOrClientError;
    Child(ui, "NetworkOrClientError/btn_close").GetComponent<engine::Button>()->AddListener([errorPanel] {
        if (engine::GameObject* panel = errorPanel.Get())
            panel->SetActive(false);
    });
    const engine::Handle<Agreement> agreementHandle = &agreement;
    Bind(ui, "Agreement/btn_agree", agreementHandle, &Agreement::Agree);
    Bind(ui, "Agreement/btn_disagree", agreementHandle, &Agreement::Disagree);
    Bind(ui, "Agreement/btn_privacy", agreementHandle, &Agreement::YSZC);
}

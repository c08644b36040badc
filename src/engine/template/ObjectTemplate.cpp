/*
 * Turns JSON text into a tree of prototype objects held in a Scene of its own. FromText parses the
 * text and runs one Loader over the document, which creates objects parent first, has registered
 * factories build their components and queues references between nodes. Those references are
 * resolved only after the whole tree exists. Bad input ends the load with a TemplateError, whose
 * line and column come from a JsonPositions index built on first request. TemplateLibrary keeps
 * loaded templates by name, and Instantiate has a live scene copy the tree.
 */
#include "engine/template/ObjectTemplate.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRead.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/JsonPositions.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateParams.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

// Serves a single Load call. It refers to the registry, the store and the text without owning
// them, so all three must outlive it. When loading throws, the objects created so far stay in the
// store, and it is the store's owner who discards them.
class Loader {
public:
    Loader(const ComponentRegistry& registry, std::string source, Scene& store, std::string_view text)
        : _registry(registry), _source(std::move(source)), _store(store), _text(text) {}

    GameObject& Load(const json::Value& doc) {
        _root = &Node(doc, nullptr, "", "");
        // A component may name a node that comes later in the document, so paths can only be
        // looked up once Node has returned for the root.
        for (auto& pending : _references) {
            GameObject* target = Resolve(*pending.node, pending.ref.path);
            if (!target)
                Fail(pending.where,
                     "param '" + pending.ref.key + "': no node at path '" + pending.ref.path + "'",
                     JsonPositions::Member(pending.pointer + "/params", pending.ref.key));
            pending.ref.assign(*target);
        }
        return *_root;
    }

private:
    struct Pending {
        GameObject* node;
        std::string where;
        std::string pointer; // of the component entry
        TemplateParams::PendingReference ref;
    };

    // "file:line:col" of the JSON pointer (its key when it names a member), or the file alone.
    std::string Place(const std::string& pointer, bool key = false) const {
        // Building the index means scanning the whole text again, so it happens at most once, and
        // not at all in a load that never asks for a place.
        if (!_positions) // only needed for an error
            _positions.emplace(_text);
        auto place = key ? _positions->KeyAt(pointer) : _positions->ValueAt(pointer);
        if (!place)
            return _source;
        return _source + ":" + FormatInt(place->line) + ":" + FormatInt(place->column);
    }

    // An empty where occurs when the root node itself has no usable name yet. A typical message
    // reads "Hero.json:3:5: Hero/Body: unknown key 'x'".
    [[noreturn]] void Fail(const std::string& where, const std::string& message, const std::string& pointer,
                           bool key = false) const {
        throw TemplateError(Place(pointer, key) + ": " + (where.empty() ? std::string("(root)") : where) +
                            ": " + message);
    }

    // Makes a misspelt key an error instead of silently ignoring it. v must be an object, which
    // the callers check first. The final true makes the error point at the key, not at its value.
    void CheckKeys(const json::Value& v, std::initializer_list<std::string_view> known,
                   const std::string& where, const std::string& pointer) {
        for (const auto& [key, value] : v.items()) {
            bool ok = false;
            for (auto k : known)
                ok = ok || key == k;
            if (!ok)
                Fail(where, "unknown key '" + key + "'", JsonPositions::Member(pointer, key), true);
        }
    }

    Vec3 Triple(const json::Value& v, const std::string& where, const char* key, float defaultZ,
                const std::string& pointer) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            Fail(where, std::string("transform.") + key + " must be [x, y] or [x, y, z]", pointer);
        // A two-element list leaves z at defaultZ. Scale passes 1, so [2, 2] becomes (2, 2, 1) and
        // does not flatten the object along z.
        float xyz[3] = {0, 0, defaultZ};
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The range is checked as double because converting a value outside the float range is
            // undefined behaviour; 1e39, for example, is a finite double but too large for a
            // float.
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) ||
                std::fabs(v[i].get<double>()) > std::numeric_limits<float>::max())
                Fail(where, std::string("transform.") + key + " must hold finite numbers", pointer);
            xyz[i] = static_cast<float>(v[i].get<double>());
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

    // Creates one object with its components, then calls itself for the children in list order.
    // Until the name has been checked, errors can only name the parent's path; afterwards they use
    // where, such as "Hero/Body".
    GameObject& Node(const json::Value& v, GameObject* parent, const std::string& parentPath,
                     const std::string& pointer) {
        if (!v.is_object())
            Fail(parentPath, "a node must be a JSON object", pointer);
        // Reading a missing key through the const operator[] is undefined in nlohmann::json, so
        // contains is tested first, here and for the optional keys below.
        if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
            Fail(parentPath, "a node needs a non-empty string \"name\"", pointer);
        const std::string name = v["name"].get<std::string>();
        const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        auto member = [&](std::string_view key) { return JsonPositions::Member(pointer, key); };
        // Resolve splits paths at '/', so an object named "a/b" could never be reached: the path
        // would be read as "a" and then "b".
        if (name.find('/') != std::string::npos)
            Fail(where, "a name must not contain '/'", member("name"));
        CheckKeys(v, {"name", "tag", "layer", "active", "transform", "components", "children"}, where,
                  pointer);

        // The object must exist before its components and children are read, because factories
        // receive it as their node and children take it as their parent. Only the root is created
        // with a null parent.
        GameObject& o = _store.Create(name, parent);
        if (v.contains("tag")) {
            if (!v["tag"].is_string())
                Fail(where, "\"tag\" must be a string", member("tag"));
            o.SetTag(v["tag"].get<std::string>());
        }
        if (v.contains("layer")) {
            std::int64_t layer = 0;
            if (json::IntegerIn(v["layer"], 0, 31, layer) != json::IntegerRead::Ok)
                Fail(where, "\"layer\" must be a whole number from 0 to 31", member("layer"));
            o.SetLayer(static_cast<int>(layer));
        }
        if (v.contains("active")) {
            if (!v["active"].is_boolean())
                Fail(where, "\"active\" must be true or false", member("active"));
            o.SetActive(v["active"].get<bool>());
        }
        if (v.contains("transform")) {
            const auto& t = v["transform"];
            const std::string tp = member("transform");
            if (!t.is_object())
                Fail(where, "\"transform\" must be an object", tp);
            CheckKeys(t, {"position", "euler", "scale"}, where + " transform", tp);
            Transform& tr = o.GetTransform();
            if (t.contains("position"))
                tr.SetLocalPosition(
                    Triple(t["position"], where, "position", 0, JsonPositions::Member(tp, "position")));
            if (t.contains("euler"))
                tr.SetLocalEuler(Triple(t["euler"], where, "euler", 0, JsonPositions::Member(tp, "euler")));
            if (t.contains("scale"))
                tr.SetLocalScale(Triple(t["scale"], where, "scale", 1, JsonPositions::Member(tp, "scale")));
        }
        if (v.contains("components")) {
            const auto& list = v["components"];
            if (!list.is_array())
                Fail(where, "\"components\" must be a list", member("components"));
            for (std::size_t i = 0; i < list.size(); ++i)
                AddComponent(o, list[i], where, i, JsonPositions::Item(member("components"), i));
        }
        if (v.contains("children")) {
            const auto& list = v["children"];
            if (!list.is_array())
                Fail(where, "\"children\" must be a list", member("children"));
            for (std::size_t i = 0; i < list.size(); ++i)
                Node(list[i], &o, where, JsonPositions::Item(member("children"), i));
        }
        return o;
    }

    // Builds one component and attaches it to o. The factory has to run before the check for
    // unknown params, because only its reads show which keys the kind knows.
    void AddComponent(GameObject& o, const json::Value& entry, const std::string& where, std::size_t index,
                      const std::string& pointer) {
        std::string at = where + " components[" + FormatUInt(index) + "]";
        if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string())
            Fail(at, "a component needs a string \"kind\"", pointer);
        const std::string kind = entry["kind"].get<std::string>();
        at += " (" + kind + ")";
        CheckKeys(entry, {"kind", "enabled", "params"}, at, pointer);
        const ComponentRegistry::Factory* factory = _registry.Find(kind);
        if (!factory)
            Fail(at, "unknown component kind '" + kind + "'", JsonPositions::Member(pointer, "kind"));
        static const json::Value kNoParams = json::Value::object();
        // Both branches are const lvalues, so params binds without a copy. The static empty object
        // lets a kind with only optional params run the same way when the entry has no "params".
        const json::Value& params = entry.contains("params") ? entry["params"] : kNoParams;
        const std::string paramsPointer = JsonPositions::Member(pointer, "params");
        if (!params.is_object())
            Fail(at, "\"params\" must be an object", paramsPointer);
        // The pointers are captured by value but the loader through this, so the locator may only
        // be called while the loader exists.
        TemplateParams reader(params, kind, at, o, [this, pointer, paramsPointer](std::string_view key) {
            return key.empty() ? Place(pointer) : Place(JsonPositions::Member(paramsPointer, key));
        });
        std::unique_ptr<Component> component;
        try {
            component = (*factory)(reader);
        } catch (const TemplateError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(at, e.what(), pointer);
        }
        if (!component)
            Fail(at, "the factory made nothing", pointer);
        for (const auto& key : reader.UnreadKeys())
            Fail(at, "unknown param '" + key + "'", JsonPositions::Member(paramsPointer, key), true);
        // Applied before the component joins the object, so AddComponent receives it with its
        // final enabled state.
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean())
                Fail(at, "\"enabled\" must be true or false", JsonPositions::Member(pointer, "enabled"));
            component->SetEnabled(entry["enabled"].get<bool>());
        }
        o.AddComponent(std::move(component));
        // The reader is local to this call, so its references are moved out to wait for the end of
        // Load.
        for (auto& ref : reader.References())
            _references.push_back(Pending{&o, at, pointer, std::move(ref)});
    }

    // Walks the path one part at a time and returns null when a step fails. From Hero/Body/Arm,
    // "../Head" goes up to Body and then looks for Head there. A leading '/' starts at the root,
    // whose own name is not part of the path, so "/Body" means a child of the root.
    GameObject* Resolve(GameObject& from, const std::string& path) const {
        GameObject* at = &from;
        std::string_view rest = path;
        if (!rest.empty() && rest.front() == '/') {
            at = _root;
            rest.remove_prefix(1);
        }
        while (!rest.empty()) {
            auto slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            // Empty parts are skipped like ".", so "a//b" and "a/" are accepted, and "/" alone
            // gives the root.
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                // Going above the root counts as a path that does not exist. The check also keeps
                // at from becoming the root's null parent.
                if (at == _root)
                    return nullptr;
                at = at->Parent();
                continue;
            }
            GameObject* next = at->Find(part);
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }

    const ComponentRegistry& _registry;
    std::string _source;
    Scene& _store;
    std::string_view _text;
    // Mutable because the const method Place fills it on first use.
    mutable std::optional<JsonPositions> _positions;
    // Set only when Node has returned for the root, so Resolve must not be called before that.
    GameObject* _root = nullptr;
    std::vector<Pending> _references;
};

} // namespace

// Defined here because the header only declares Scene, and unique_ptr needs the complete type to
// delete it.
ObjectTemplate::~ObjectTemplate() = default;
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;
ObjectTemplate& ObjectTemplate::operator=(ObjectTemplate&&) noexcept = default;

// The parsed document is destroyed on return, so a factory must not keep pointers or references
// into its params.
ObjectTemplate ObjectTemplate::FromText(std::string_view text, std::string sourceName,
                                        const ComponentRegistry& registry) {
    json::Value doc;
    json::ParseError error;
    if (!json::Parse(text, doc, error))
        throw TemplateError(sourceName + ":" + error.ToString());
    ObjectTemplate result;
    result._source = sourceName;
    // The Scene lives on the heap, so moving the template hands over its pointer and _root stays
    // valid.
    result._store = std::make_unique<Scene>("template " + sourceName);
    result._root = &Loader(registry, sourceName, *result._store, text).Load(doc);
    return result;
}

ObjectTemplate ObjectTemplate::FromFile(const std::filesystem::path& file,
                                        const ComponentRegistry& registry) {
    const ReadTextResult read = ReadWholeFile(file);
    if (!read.text)
        throw TemplateError(file.string() + ": cannot be read");
    return FromText(*read.text, file.string(), registry);
}

GameObject& Instantiate(const ObjectTemplate& templ, GameObject* parent, Vec3 worldPosition,
                        float rotationZ) {
    Scene& scene = parent ? parent->GetScene() : Engine::Current().ActiveScene();
    return scene.Instantiate(templ.Root(), parent, worldPosition, rotationZ);
}

// The registry is kept by reference and used whenever Get loads a file, so it must outlive the
// library.
TemplateLibrary::TemplateLibrary(std::filesystem::path root, const ComponentRegistry& registry)
    : _root(std::move(root)), _registry(registry) {}

// A failed load throws before anything is stored, so the next call with that name tries the file
// again. Returned references survive later loads, because std::map does not move its entries on
// insertion and no entry is removed here.
const ObjectTemplate& TemplateLibrary::Get(const std::string& name) {
    auto it = _loaded.find(name);
    if (it != _loaded.end())
        return it->second;
    // Two dots are refused anywhere in the name, even within a part such as "a..b".
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        throw TemplateError("template name '" + name + "' is not a plain relative name");
    auto loaded = ObjectTemplate::FromFile(_root / (name + ".json"), _registry);
    return _loaded.emplace(name, std::move(loaded)).first->second;
}

} // namespace engine

/*
 * Gives a component factory checked, typed access to its JSON params. The getters go through
 * Lookup, which marks the key as read and then returns its value, returns null for an absent
 * optional key, or throws for an absent required one. They check type and range themselves and
 * report problems through Fail. References are only queued here for the loader to resolve, and
 * UnreadKeys gives correct results only after the factory has made its reads.
 */
#include "engine/template/TemplateParams.h"

#include "engine/json/JsonRead.h"
#include "engine/template/TemplateError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

// params and node are kept by reference and must outlive this object.
TemplateParams::TemplateParams(const json::Value& params, std::string kind, std::string where,
                               GameObject& node, Locator place)
    : _params(params), _kind(std::move(kind)), _where(std::move(where)), _node(node),
      _place(std::move(place)) {}

// Without a locator, or when it returns an empty string, the message starts with the object path
// alone.
std::string TemplateParams::Prefix(std::string_view key) const {
    std::string prefix = _place ? _place(key) : std::string();
    return prefix.empty() ? _where : prefix + ": " + _where;
}

// Does not mark the key as read, so a key that is only tested here still turns up in UnreadKeys.
bool TemplateParams::Has(std::string_view key) const {
    return _params.is_object() && _params.contains(key);
}

void TemplateParams::Fail(std::string_view message) const {
    throw TemplateError(Prefix({}) + ": " + std::string(message));
}

void TemplateParams::Fail(std::string_view key, std::string_view message) const {
    throw TemplateError(MessagePrefix(key) + std::string(message));
}

// An absent key has no place in the text, so the locator is then asked for the whole entry, while
// the message still names the key.
std::string TemplateParams::MessagePrefix(std::string_view key) const {
    return Prefix(Has(key) ? key : std::string_view{}) + ": param '" + std::string(key) + "': ";
}

const json::Value* TemplateParams::Lookup(std::string_view key, bool required) {
    // Marked before any check, so a key counts as known once a reader has asked for it, whether or
    // not it is present.
    _read.emplace(key);
    if (!_params.is_object() || !_params.contains(key)) {
        if (required)
            Fail(key, "is required");
        return nullptr;
    }
    // Points into the params document itself, so the result is valid only as long as that document
    // is.
    return &_params.at(std::string(key));
}

std::string TemplateParams::String(std::string_view key, std::optional<std::string> fallback) {
    // A missing fallback makes the key required, so Lookup returns null only when there is a
    // fallback to dereference. The other getters rely on the same rule. The fallback covers an
    // absent key only: an explicit null fails the type check.
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    if (!v->is_string())
        Fail(key, "must be a string");
    return v->get<std::string>();
}

float TemplateParams::Float(std::string_view key, std::optional<float> fallback) {
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    if (!v->is_number())
        Fail(key, "must be a number");
    double d = v->get<double>();
    // Checked before narrowing: 1e39 is a valid double but does not fit a float, and that
    // conversion would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(key, "is out of range");
    return static_cast<float>(d);
}

int TemplateParams::Int(std::string_view key, std::optional<int> fallback) {
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    std::int64_t i = 0;
    switch (json::IntegerIn(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
    case json::IntegerRead::Ok:
        break;
    // Fail does not return, so neither error case can fall through.
    case json::IntegerRead::NotAnInteger:
        Fail(key, "must be a whole number");
    case json::IntegerRead::OutOfRange:
        Fail(key, "is out of range");
    }
    return static_cast<int>(i);
}

bool TemplateParams::Bool(std::string_view key, std::optional<bool> fallback) {
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    if (!v->is_boolean())
        Fail(key, "must be true or false");
    return v->get<bool>();
}

Vec3 TemplateParams::Vector(std::string_view key, std::optional<Vec3> fallback) {
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    if (!v->is_array() || v->size() < 2 || v->size() > 3)
        Fail(key, "must be [x, y] or [x, y, z]");
    float xyz[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& n = (*v)[i];
        if (!n.is_number() || !std::isfinite(n.get<double>()) ||
            std::fabs(n.get<double>()) > std::numeric_limits<float>::max())
            Fail(key, "must hold finite numbers");
        xyz[i] = static_cast<float>(n.get<double>());
    }
    return {xyz[0], xyz[1], xyz[2]};
}

std::vector<std::string> TemplateParams::Strings(std::string_view key,
                                                 std::optional<std::vector<std::string>> fallback) {
    const json::Value* v = Lookup(key, !fallback);
    if (!v)
        return *fallback;
    if (!v->is_array())
        Fail(key, "must be a list of strings");
    std::vector<std::string> out;
    // One element of another type rejects the whole list, while an empty list is valid and gives
    // an empty vector.
    for (const auto& s : *v) {
        if (!s.is_string())
            Fail(key, "must be a list of strings");
        out.push_back(s.get<std::string>());
    }
    return out;
}

// The value is returned with no type check, and reading it marks only the outer key. Unknown keys
// nested inside it do not appear in UnreadKeys, so the caller has to check them.
const json::Value* TemplateParams::Value(std::string_view key, bool required) {
    return Lookup(key, required);
}

// assign runs after the factory has returned, so it must not capture the factory's locals by
// reference. For an absent optional key it is never called.
void TemplateParams::Reference(std::string_view key, std::function<void(GameObject&)> assign, bool required) {
    const json::Value* v = Lookup(key, required);
    if (!v)
        return;
    if (!v->is_string() || v->get<std::string>().empty())
        Fail(key, "must be a path to a node of this template");
    _references.push_back(PendingReference{std::string(key), v->get<std::string>(), std::move(assign)});
}

std::vector<std::string> TemplateParams::UnreadKeys() const {
    std::vector<std::string> unread;
    if (_params.is_object())
        for (const auto& [key, value] : _params.items())
            if (!_read.count(key))
                unread.push_back(key);
    return unread;
}

} // namespace engine

/*
 * Holds the component lookups to what a plain dynamic_cast over the component list would answer.
 * The part classes cover the awkward layouts: an interface before or after the Component base, a
 * class deeper in a chain, and one whose copy has another type. The first test attaches the same
 * parts in three ways and compares the answers for nine types, each asked twice. The second walks
 * up and down a small hierarchy.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// An interface the lookups cross-cast to; `id` tells which object answered.
struct IHears {
    virtual ~IHears() = default;
    virtual int Heard() const = 0;
};

class Plain : public Component {
public:
    // Copies as the static type given to CloneAs, here Plain. A derived class that doesn't
    // override this is therefore copied as a Plain, which is what Sliced is for.
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};
// Inherits Plain's Clone: its copy is a Plain.
class Sliced : public Plain {};
class Sealed final : public Plain {
public:
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};
// The interface first: its part lies before the Component part.
class HearsFirst final : public IHears, public Component {
public:
    explicit HearsFirst(int id) : _id(id) {}
    int Heard() const override { return _id; }
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    int _id;
};
// The interface part comes after the Component part, so a lookup by interface must return an
// adjusted pointer and not just the component's address.
class HearsSecond : public Component, public IHears {
public:
    explicit HearsSecond(int id) : _id(id) {}
    int Heard() const override { return _id; }
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    int _id;
};
class HearsSecondChild final : public HearsSecond {
public:
    using HearsSecond::HearsSecond;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// The slow reference answer: the first match in the order the components were added.
template <class T> T* FirstByCast(const GameObject& o) {
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}
// Keeps the order of the components, so comparing it with a lookup's result checks the order of
// matches as well as which were found.
template <class T> std::vector<T*> AllByCast(const GameObject& o) {
    std::vector<T*> found;
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get()))
            found.push_back(t);
    return found;
}

// Every lookup, asked twice (the second answer comes from what the first learnt), says what dynamic_cast
// says over the component list.
template <class T> void ExpectLookupsMatchCasts(const GameObject& o) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.GetComponent<T>(), FirstByCast<T>(o));
        EXPECT_EQ(o.GetComponents<T>(), AllByCast<T>(o));
    }
}
void ExpectAllLookupsMatchCasts(const GameObject& o) {
    ExpectLookupsMatchCasts<Component>(o);
    ExpectLookupsMatchCasts<Plain>(o);
    ExpectLookupsMatchCasts<Sliced>(o);
    ExpectLookupsMatchCasts<Sealed>(o);
    ExpectLookupsMatchCasts<IHears>(o);
    // A const-qualified type must find the same parts as the plain one.
    ExpectLookupsMatchCasts<const IHears>(o);
    ExpectLookupsMatchCasts<HearsFirst>(o);
    ExpectLookupsMatchCasts<HearsSecond>(o);
    ExpectLookupsMatchCasts<HearsSecondChild>(o);
}

struct LookupCase {
    const char* name;
    // The components in order: p plain, s sliced, f sealed, 1 hears-first, 2 hears-second, c its child.
    std::string parts;
};

// The id is used only by the parts that can report it; the plain, sliced and sealed ones ignore
// it. Any other letter, "c" among them, gives the child class.
std::unique_ptr<Component> MakePart(char kind, int id) {
    switch (kind) {
    case 'p':
        return std::make_unique<Plain>();
    case 's':
        return std::make_unique<Sliced>();
    case 'f':
        return std::make_unique<Sealed>();
    case '1':
        return std::make_unique<HearsFirst>(id);
    case '2':
        return std::make_unique<HearsSecond>(id);
    default:
        return std::make_unique<HearsSecondChild>(id);
    }
}

TEST(ComponentLookup, LookupsAnswerAsDynamicCastOverTheComponentsDoes) {
    const LookupCase cases[] = {
        {"one of each", "psf12c"},
        {"interfaces first", "c21fsp"},
        {"the wanted ones after many others", "pppppppppf1c2s"},
        {"only plain ones", "ppp"},
        {"none", ""},
    };
    Engine engine;
    Scene& scene = engine.ActiveScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Added by type, added as a bare pointer (its class looked up when attached), and copied.
        GameObject& typed = scene.Create("typed");
        GameObject& bare = scene.Create("bare");
        int id = 0;
        for (char kind : c.parts) {
            // Both objects get the same kinds in the same order with the same ids, so a difference
            // between them can only come from how a part was attached. For "psf12c" the ids of the
            // hearing parts are 4, 5 and 6.
            ++id;
            bare.AddComponent(MakePart(kind, id));
            switch (kind) {
            case 'p':
                typed.AddComponent<Plain>();
                break;
            case 's':
                typed.AddComponent<Sliced>();
                break;
            case 'f':
                typed.AddComponent<Sealed>();
                break;
            case '1':
                typed.AddComponent<HearsFirst>(id);
                break;
            case '2':
                typed.AddComponent<HearsSecond>(id);
                break;
            default:
                typed.AddComponent<HearsSecondChild>(id);
                break;
            }
        }
        // Copied from the bare object through each part's Clone, so the copy can hold other
        // classes than its source.
        GameObject& copy = scene.Instantiate(bare);
        for (const GameObject* o : {&typed, &bare, &copy}) {
            SCOPED_TRACE(o->Name());
            ExpectAllLookupsMatchCasts(*o);
            // The interface pointers reach the right objects' parts.
            std::vector<int> heard;
            // Calls through each returned pointer, since a wrongly adjusted one would reach the
            // wrong part of the object and not give the id it was made with.
            for (const IHears* h : o->GetComponents<IHears>())
                heard.push_back(h->Heard());
            std::vector<int> expected;
            for (const IHears* h : AllByCast<IHears>(*o))
                expected.push_back(h->Heard());
            EXPECT_EQ(heard, expected);
        }
        if (c.parts.find('s') != std::string::npos) {
            EXPECT_NE(bare.GetComponent<Sliced>(), nullptr);
            EXPECT_EQ(copy.GetComponent<Sliced>(), nullptr); // the copy is a Plain
        }
        typed.Destroy();
        bare.Destroy();
        copy.Destroy();
        engine.Tick();
    }
}

TEST(ComponentLookup, HierarchyLookupsFindTheNearestMatchingPart) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject& root = scene.Create("root");
    GameObject& mid = scene.Create("mid", &root);
    GameObject& leaf = scene.Create("leaf", &mid);
    auto& rootHears = root.AddComponent<HearsSecond>(1);
    leaf.AddComponent<Plain>();
    auto& leafHears = leaf.AddComponent<HearsFirst>(3);
    // The search starts at the object itself, so the leaf's own part wins over the one on the
    // root.
    EXPECT_EQ(leaf.GetComponentInParent<IHears>(), static_cast<IHears*>(&leafHears));
    // The middle object has no components, so the same question goes up to the root from here and
    // down to the leaf in the next check.
    EXPECT_EQ(mid.GetComponentInParent<IHears>(), static_cast<IHears*>(&rootHears));
    EXPECT_EQ(mid.GetComponentInChildren<IHears>(), static_cast<IHears*>(&leafHears));
    // The root has a hearing part of another class, which must not be taken for this one; the
    // match lies two levels down.
    EXPECT_EQ(root.GetComponentInChildren<HearsFirst>(), &leafHears);
    // An upward search does not look below its start, so the leaf's part isn't found.
    EXPECT_EQ(mid.GetComponentInParent<HearsFirst>(), nullptr);
    // The cast starts from a Component pointer and must give the same address as the compiler's
    // own conversion. An unrelated class gives null, and so does a null input.
    EXPECT_EQ(ComponentCast<IHears>(static_cast<Component*>(&leafHears)), static_cast<IHears*>(&leafHears));
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(&leafHears)), nullptr);
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
} // namespace engine

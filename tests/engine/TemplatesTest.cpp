/*
 * Checks that objects built from a registered template or cloned from a live one are complete
 * before their components wake. The Card component records in Awake what it could see at that
 * moment, and the tests compare this with the finished tree. Cloning goes through Clone, then
 * RemapReferences, then Awake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace {

using Engine::GameObject;
using Engine::ObjectHandle;

// A card-like component: a setting fixed by its template and a reference into its own tree.
class Card : public Engine::Component {
public:
    int Rank = 0;
    ObjectHandle<GameObject> Face;
    ObjectHandle<GameObject> Table;
    // What Awake saw: the template's settings and the tree already complete.
    int RankAtAwake = -1;
    GameObject* FaceAtAwake = nullptr;

protected:
    // Records the state at wake-up, so a test can tell a value set in time from one set later.
    void Awake() override {
        RankAtAwake = Rank;
        FaceAtAwake = Face.Get();
    }
    // The member-wise copy still refers to the original's objects until RemapReferences has run.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Card>(*this); }
    // A reference into the cloned tree moves to its counterpart; one to an outside object, such as
    // the table, comes back unchanged.
    void RemapReferences(const Engine::CloneMap& map) override {
        Face = map.Remap(Face);
        Table = map.Remap(Table);
    }
};

// Left out of copies: it does not opt in.
class Collider : public Engine::Component {};

TEST(TemplatesTest, InstantiateBuildsTheWholeTreeBeforeAwake) {
    Engine::Scene scene;
    Engine::Templates::Register("CardTemplate", [](GameObject& root) {
        auto& card = root.AddComponent<Card>();
        // Set after AddComponent, so Awake has to wait until the builder returns; otherwise it
        // would record rank 0 and no face.
        card.Rank = 12;
        card.Face = GameObject::Create("Face", &root);
    });
    GameObject& table = GameObject::Create("Table");

    GameObject* made = Engine::Templates::Instantiate("CardTemplate", &table);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name, "CardTemplate");
    EXPECT_EQ(made->Parent(), &table);
    const Card& card = *made->GetComponent<Card>();
    EXPECT_EQ(card.RankAtAwake, 12);
    EXPECT_EQ(card.FaceAtAwake, made->FindChild("Face"));
}

TEST(TemplatesTest, UnknownTemplateGivesNullAndAnError) {
    Engine::Scene scene;
    Engine::LogCapture log;
    EXPECT_EQ(Engine::Templates::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_EQ(log.Count("NoSuchTemplate"), 1u);
    // A failed lookup must not leave an empty object in the scene.
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(TemplatesTest, CloneRepointsReferencesIntoTheCopy) {
    Engine::Scene scene;
    GameObject& table = GameObject::Create("Table");
    GameObject& original = GameObject::Create("Card", &table);
    original.LocalPosition = {1, 2, 3};
    GameObject& face = GameObject::Create("Face", &original);
    face.SetActive(false);
    auto& card = original.AddComponent<Card>();
    card.Rank = 7;
    card.Face = face;
    card.Table = table;
    original.AddComponent<Collider>();

    // Cloned under the original itself: the copy must not copy itself.
    GameObject& copy = GameObject::Clone(original, &original);
    EXPECT_EQ(copy.Parent(), &original);
    // A second child would mean that the copy, already hanging under the original, had been cloned
    // into itself.
    EXPECT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.LocalPosition, original.LocalPosition);
    EXPECT_EQ(copy.GetComponent<Collider>(), nullptr);
    const Card& copied = *copy.GetComponent<Card>();
    GameObject* copiedFace = copy.FindChild("Face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_NE(copiedFace, &face);
    EXPECT_FALSE(copiedFace->ActiveSelf());
    EXPECT_EQ(copied.Face.Get(), copiedFace);
    // Awake already saw the copied face, so references are remapped before it runs.
    EXPECT_EQ(copied.FaceAtAwake, copiedFace);
    EXPECT_EQ(copied.Table.Get(), &table);
    EXPECT_EQ(copied.RankAtAwake, 7);
    EXPECT_EQ(card.Face.Get(), &face);
}

} // namespace

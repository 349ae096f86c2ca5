/*
 * Loads templates from JSON or code and checks the object trees they build. The two components
 * here are registered by name; their visit methods name the fields a template may fill, and Wheel
 * also offers an operation that action lists can call. Loading checks the structure of the tree,
 * while Instantiate creates the objects, fills the fields and connects references and actions, so
 * errors turn up in two stages. Creation hooks run after that, and only on objects that are
 * active.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/resources/action_list.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Template;

// Target of references and actions. Only radius is visited and so can come from a template; spins
// counts calls of the operation.
class Wheel : public engine::Component {
 public:
  float radius = 0.3f;
  int spins = 0;
  void Spin() { ++spins; }
  template <class V>
  void visit(V& v) {
    v("radius", radius);
  }
};

// Has one field for each kind of value under test: text, number, vector, references to a
// component, an object and a transform, and a list of actions. The last three members are not
// visited; the creation hook fills them in.
class Car : public engine::Component {
 public:
  std::string model = "none";
  int tier = 0;
  engine::Vector3 offset;
  // In the JSON a reference is the id of another node or component, and the declared type decides
  // what the id turns into.
  Ref<Wheel> frontWheel;
  Ref<GameObject> body;
  Ref<engine::Transform> centerOfMass;
  engine::ActionList onCrash;
  int created = 0;
  int modelSeenAtCreate = 0;
  int wheelSeenAtCreate = 0;
  template <class V>
  void visit(V& v) {
    v("model", model);
    v("tier", tier);
    v("offset", offset);
    v("frontWheel", frontWheel);
    v("body", body);
    v("centerOfMass", centerOfMass);
    v("onCrash", onCrash);
  }

 protected:
  // Takes a snapshot of what is already filled in when the hook runs. Checking the fields after
  // Instantiate could not show whether they were set before or after this call.
  void OnCreate() override {
    ++created;
    // "none" is the default, so any other text means the template's value has arrived.
    modelSeenAtCreate = model != "none";
    wheelSeenAtCreate = frontWheel.get() != nullptr;
  }
};

// The module that uses template components registers them explicitly.
void RegisterTestComponents() {
  // The string is the type name used in JSON. An operation must be registered under a name before
  // an action list can call it.
  engine::RegisterTemplateComponent<Wheel>("Wheel").Operation("Spin", &Wheel::Spin);
  engine::RegisterTemplateComponent<Car>("Car");
}

// References point forward, to nodes that appear later in the text, so they can only be connected
// once the tree is known. "front" is the id of a component, "body" and "com" are ids of objects,
// and "rearObject" names an object whose Wheel has no id of its own. One layer is given by name,
// the other by number.
constexpr const char* kCar = R"({"template":{
  "name":"RaceCar","id":"car","tag":"Player","layer":"Car","position":{"x":1,"y":2,"z":3},
  "components":[{"type":"Car","id":"carScript","fields":{
    "model":"Coupe","tier":2,"offset":{"x":0.5,"y":0,"z":-1},
    "frontWheel":"front","body":"body","centerOfMass":"com",
    "onCrash":[{"target":"front","operation":"Spin"},{"target":"rearObject","operation":"Spin"}]}}],
  "children":[
    {"name":"Body","id":"body","layer":10,"scale":{"x":2,"y":2,"z":2},"children":[
      {"name":"CenterOfMass","id":"com","position":{"x":0,"y":-0.5,"z":0}},
      {"name":"FrontWheel","components":[{"type":"Wheel","id":"front","fields":{"radius":0.4}}]},
      {"name":"RearWheel","id":"rearObject","components":[{"type":"Wheel"}]}]}]}})";

class TemplateTest : public test::EngineTest {
 protected:
  // Runs before every test, so the same types are registered again each time within one run.
  void SetUp() override { RegisterTestComponents(); }
  // Writes the text into the source root and loads it back through the store, so the tests cover
  // the whole way from file to template. The path given here is also the one that appears in log
  // messages.
  engine::TemplateHandle Load(const char* path, const char* text) {
    assets.Write(std::string(path) + ".json", text);
    return assets.store->Load<Template>(path);
  }
  test::AssetFolder assets;
};

TEST_F(TemplateTest, InstancesATwoLevelTreeWithReferencesAndActionsIntoItsOwnCopy) {
  const engine::TemplateHandle car = Load("PlayerCar", kCar);
  ASSERT_NE(car, nullptr);
  GameObject* first = car->Instantiate();
  // This overload replaces the root's position from the file; the first instance keeps (1, 2, 3).
  GameObject* second = car->Instantiate(engine::Vector3{10, 0, 0}, engine::Quaternion::identity);
  // The streamed part is evaluated only if the check fails, when there is a first line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;

  EXPECT_EQ(first->name(), "RaceCar");
  EXPECT_EQ(first->tag(), "Player");
  EXPECT_EQ(first->layer(), engine::LayerMask::NameToLayer("Car"));
  EXPECT_EQ(first->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(second->transform().position(), (engine::Vector3{10, 0, 0}));
  engine::Transform* body = first->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject().layer(), 10);
  EXPECT_EQ(body->localScale(), (engine::Vector3{2, 2, 2}));
  ASSERT_NE(first->transform().Find("Body/FrontWheel"), nullptr);

  Car* script = first->GetComponent<Car>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->model, "Coupe");
  EXPECT_EQ(script->tier, 2);
  EXPECT_EQ(script->offset, (engine::Vector3{0.5f, 0, -1}));
  // Exactly one call per component, made during Instantiate without a frame having to run.
  EXPECT_EQ(script->created, 1);
  EXPECT_TRUE(script->modelSeenAtCreate) << "fields are read before the creation hook";
  EXPECT_TRUE(script->wheelSeenAtCreate);

  Wheel* front = first->transform().Find("Body/FrontWheel")->gameObject().GetComponent<Wheel>();
  Wheel* rear = first->transform().Find("Body/RearWheel")->gameObject().GetComponent<Wheel>();
  EXPECT_EQ(script->frontWheel.get(), front);
  EXPECT_EQ(front->radius, 0.4f);
  // The rear wheel has no fields in the template and keeps its default radius.
  EXPECT_EQ(rear->radius, 0.3f);
  EXPECT_EQ(script->body.get(), &body->gameObject());
  // "com" is the id of an object, but the field is a Transform reference, so it yields that
  // object's transform.
  EXPECT_EQ(script->centerOfMass.get(), body->Find("CenterOfMass"));

  Car* other = second->GetComponent<Car>();
  Wheel* otherFront = second->transform().Find("Body/FrontWheel")->gameObject().GetComponent<Wheel>();
  // References stay inside their own copy: the second car points to its own wheel, not to the
  // first one's.
  EXPECT_EQ(other->frontWheel.get(), otherFront);
  EXPECT_NE(otherFront, front);

  ASSERT_EQ(script->onCrash.size(), 2u);
  // One action targets a component id, the other an object id, where the operation is found on the
  // object's Wheel. The other car's wheel must not move.
  script->onCrash.Invoke();
  EXPECT_EQ(front->spins, 1);
  EXPECT_EQ(rear->spins, 1);
  EXPECT_EQ(otherFront->spins, 0);
}

TEST_F(TemplateTest, ObjectsCreatedInactiveStayInactiveUntilActivated) {
  // The child is active in itself and is held back only by its inactive root, whereas in the
  // second template the child is the inactive one.
  const engine::TemplateHandle hidden = Load("Hidden", R"({"template":{"name":"Root","active":false,
      "components":[{"type":"Car"}],
      "children":[{"name":"Child","components":[{"type":"Car"}]}]}})");
  const engine::TemplateHandle partly = Load("Partly", R"({"template":{"name":"Root",
      "children":[{"name":"Off","active":false,"components":[{"type":"Car"}]}]}})");
  GameObject* root = hidden->Instantiate();
  GameObject* withChild = partly->Instantiate();
  // Two frames show that the hook is really waiting for activation and not just for the next
  // frame.
  Frames(2);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->GetComponent<Car>()->created, 0);
  GameObject& off = withChild->transform().Find("Off")->gameObject();
  EXPECT_FALSE(off.activeInHierarchy());
  EXPECT_EQ(off.GetComponent<Car>()->created, 0);

  root->SetActive(true);
  // Activating the root runs the hooks of root and child at once, before another frame.
  EXPECT_EQ(root->GetComponent<Car>()->created, 1);
  EXPECT_EQ(root->transform().Find("Child")->gameObject().GetComponent<Car>()->created, 1);
  off.SetActive(true);
  EXPECT_EQ(off.GetComponent<Car>()->created, 1);
}

TEST_F(TemplateTest, BadContentIsLoggedWithThePathAndSkipped) {
  // Mixes faults with sound content: onCrash has an unknown operation at 0, an unknown target at
  // 1, a sound action at 2 and an entry without a target at 3. None of them may stop the template
  // from loading.
  const engine::TemplateHandle bad = Load("LevelPrefabs/Broken", R"({"template":{"name":"Level","layer":"NoSuchLayer",
      "components":[{"type":"NoSuchComponent"},{"type":"Car","fields":{
        "model":"Kept","tier":"two","frontWheel":"nowhere",
        "onCrash":[{"target":"wheel","operation":"Explode"},{"target":"ghost","operation":"Spin"},
                   {"target":"wheel","operation":"Spin"},{"operation":"Spin"}]}}],
      "children":[{"name":"Wheel","active":"yes","components":[{"type":"Wheel","id":"wheel"}]}]}})");
  ASSERT_NE(bad, nullptr);
  // Faults in the structure are reported on loading; kind only labels a failing row.
  const struct {
    const char* kind;
    const char* text;
  } expected[] = {
      {"wrong-typed node field", "LevelPrefabs/Broken: JSON field 'template.children[0].active' has the wrong type"},
      {"unknown layer", "LevelPrefabs/Broken: \"Level\" has the unknown layer \"NoSuchLayer\""},
      {"unknown component type", "LevelPrefabs/Broken: unknown component type \"NoSuchComponent\" on \"Level\"; skipped."},
  };
  for (const auto& line : expected) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line.text)) << line.kind;
  // Separates the two stages, so the count of five below covers Instantiate alone.
  log.Clear();

  GameObject* level = bad->Instantiate();
  // Messages about fields name the template, the component type and the object, so an author can
  // find the place.
  const char* source = "LevelPrefabs/Broken: Car on \"Level\": ";
  const struct {
    const char* kind;
    std::string text;
  } instanceLines[] = {
      {"wrong-typed field", std::string(source) + "JSON field 'tier' has the wrong type; keeping its default"},
      {"dangling reference", std::string(source) + "JSON field 'frontWheel' refers to \"nowhere\""},
      {"unknown operation", std::string(source) + "JSON field 'onCrash[0]' names the operation \"Explode\", which Wheel does not have"},
      {"dangling action target", std::string(source) + "JSON field 'onCrash[1]' targets \"ghost\""},
      {"malformed action", std::string(source) + "JSON field 'onCrash[3]' is not a"},
  };
  for (const auto& line : instanceLines) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line.text)) << line.kind;
  // One line for each of the five bad values; the sound action adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);

  Car* car = level->GetComponent<Car>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->model, "Kept");
  // The default stays when the value has the wrong type, and the field read before it is kept.
  EXPECT_EQ(car->tier, 0);
  EXPECT_EQ(car->frontWheel.get(), nullptr);
  // Only the action at index 2 is left, and invoking it spins the wheel once.
  ASSERT_EQ(car->onCrash.size(), 1u);
  car->onCrash.Invoke();
  GameObject& wheel = level->transform().Find("Wheel")->gameObject();
  // A wrongly typed "active" counts as the default, which is active.
  EXPECT_TRUE(wheel.activeSelf());
  EXPECT_EQ(wheel.GetComponent<Wheel>()->spins, 1);
  // An unknown layer name falls back to layer 0.
  EXPECT_EQ(level->layer(), 0);
}

// A list element of the wrong shape is left out; the rest of the list, and the fields of the
// components after it, still reach their own.
TEST_F(TemplateTest, FieldsReachTheirComponentsPastListsOfTheWrongShape) {
  // The stray 5 and 3 stand after a sound element in their lists. "After" has a Car without fields
  // followed by a Wheel with some, so fields handed out one place off would end up on the wrong
  // component.
  const engine::TemplateHandle level = Load("Shapes", R"({"template":{"name":"Root",
      "components":[{"type":"Car","fields":{"model":"Root"}}],
      "children":[
        {"name":"Good","components":[{"type":"Wheel","fields":{"radius":0.5}}],"children":[
          {"name":"BadChildren","children":[{"name":"Lost","components":[{"type":"Wheel","fields":{"radius":9}}]},5]},
          {"name":"BadComponents","components":[{"type":"Wheel","fields":{"radius":8}},3]}]},
        {"name":"After","components":[{"type":"Car"},{"type":"Wheel","fields":{"radius":0.6}}]}]}})");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "'template.children[0].children[0].children[1]' has the wrong type; left out of the list"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "'template.children[0].children[1].components[1]' has the wrong type; left out of the list"));
  GameObject* root = level->Instantiate();
  EXPECT_EQ(root->GetComponent<Car>()->model, "Root");
  EXPECT_EQ(root->transform().Find("Good")->gameObject().GetComponent<Wheel>()->radius, 0.5f);
  // Lost is kept although its neighbour in the list was dropped.
  EXPECT_EQ(root->transform().Find("Good/BadChildren")->childCount(), 1);
  EXPECT_EQ(root->transform().Find("Good/BadChildren/Lost")->gameObject().GetComponent<Wheel>()->radius, 9.0f);
  EXPECT_EQ(root->transform().Find("Good/BadComponents")->gameObject().GetComponent<Wheel>()->radius, 8.0f);
  GameObject& after = root->transform().Find("After")->gameObject();
  // No fields were given for this Car, so seeing "Root" here would mean it had received another
  // component's fields.
  EXPECT_EQ(after.GetComponent<Car>()->model, "none");
  EXPECT_EQ(after.GetComponent<Wheel>()->radius, 0.6f);
}

// Nesting that would take the tree walks past the end of the stack is refused with a clear error;
// a deep but sane tree still loads.
TEST_F(TemplateTest, DeeplyNestedTemplatesAreRefusedInsteadOfOverflowingTheStack) {
  // Wraps an empty node in the given number of parents. Two levels give
  // {"name":"N","children":[{"name":"N","children":[{}]}]} as the template. Each level adds an
  // object and a list, so JSON depth grows by two per level.
  const auto nested = [](int levels) {
    std::string text = R"({"template":)";
    for (int i = 0; i < levels; ++i) text += R"({"name":"N","children":[)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "}";
  };
  EXPECT_EQ(Load("Deep", nested(200000).c_str()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Template Deep could not be read: it nests deeper than 256 levels"));
  // Here the tree is flat and the depth sits inside a field value, which the limit must cover as
  // well.
  const std::string fields = R"({"template":{"components":[{"type":"Wheel","fields":{"radius":)" +
                             std::string(300000, '[') + std::string(300000, ']') + "}}]}}";
  EXPECT_EQ(Load("DeepFields", fields.c_str()), nullptr);
  // 100 levels make a JSON depth of 202 (200, plus the outer object and the innermost node), below
  // the limit of 256.
  const engine::TemplateHandle sane = Load("Sane", nested(100).c_str());
  ASSERT_NE(sane, nullptr);
  EXPECT_NE(sane->Instantiate(), nullptr);
  // Fields nested up to the limit load, build and are released with their template.
  const std::string saneFields = R"({"template":{"components":[{"type":"Wheel","fields":{"radius":0.5,"deep":)" +
                                 std::string(250, '[') + std::string(250, ']') + R"(,"wide":[{"a":[1,{"b":[]}]},2]}}]}})";
  // Five brackets stand around the 250 of "deep", a depth of 255 and so just under the limit.
  // Wheel does not visit "deep" or "wide", yet both have to be read past without harming radius.
  engine::TemplateHandle deepFields = Load("SaneFields", saneFields.c_str());
  ASSERT_NE(deepFields, nullptr);
  GameObject* built = deepFields->Instantiate();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetComponent<Wheel>()->radius, 0.5f);
  // Gives up the test's handle while the built object still exists.
  deepFields = nullptr;
}

TEST_F(TemplateTest, CodeBuildersAndFilesAreFoundAlike) {
  // Builders are registered on Template itself, not on the store, under a path as if they were
  // files. The callback receives a root that already exists and only has to fill it.
  Template::RegisterBuilder("OpponentCars/Built", [](GameObject& root) {
    root.AddComponent<Wheel>()->radius = 1.5f;
    GameObject::Create("Part", &root.transform());
  });
  assets.Write("OpponentCars/FromFile.json", R"({"template":{"name":"FromFile"}})");
  // Valid JSON in the same folder but without a template in it, so LoadAll must leave it out.
  assets.Write("OpponentCars/NotATemplate.json", R"({"value":1})");
  const auto cars = assets.store->LoadAll<Template>("OpponentCars/");
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0]->path(), "OpponentCars/Built");
  EXPECT_EQ(cars[1]->path(), "OpponentCars/FromFile");
  GameObject* built = cars[0]->Instantiate();
  // No name is given in code, so the root takes the last part of its path.
  EXPECT_EQ(built->name(), "Built");
  EXPECT_TRUE(built->activeInHierarchy());
  EXPECT_EQ(built->GetComponent<Wheel>()->radius, 1.5f);
  EXPECT_NE(built->transform().Find("Part"), nullptr);
  EXPECT_EQ(cars[1]->Instantiate()->name(), "FromFile");
}

}  // namespace

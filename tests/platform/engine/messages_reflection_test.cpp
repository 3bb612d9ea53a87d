/*
 * Exercises the paths that reach behaviours by text: messages sent to an object, components added
 * by type name, fields set from a Value, and methods called directly or through an event binding.
 * A value of the wrong kind must leave the target unchanged and be reported with the type and
 * member it was meant for. Messages and bindings skip inactive objects.
 */
#include "engine_test_support.h"

namespace engine_test {
namespace {

using Messages = EngineTest;
using Reflection = EngineTest;

TEST_F(Messages, AMessageReachesEveryBehaviourThatHasTheMethodAndNoOther) {
  Probe* probe = MakeProbe("patient");
  GameObject* o = probe->gameObject();
  auto* echo = o->AddComponent<Echo>();
  // A second Echo checks that delivery goes to each instance, not to one per type.
  auto* second = o->AddComponent<Echo>();
  o->SendMessage("Ping");
  EXPECT_EQ(Count("patient:Ping"), 1);
  EXPECT_EQ(echo->pings, 1);
  EXPECT_EQ(second->pings, 1);

  o->SendMessage("Add", Value::Int(4));
  EXPECT_EQ(probe->total, 4) << "the argument is handed on";
  o->SendMessage("NoSuchMethod");
  EXPECT_TRUE(Log::Lines().empty()) << "an object without the method ignores the message quietly";

  o->SetActive(false);
  o->SendMessage("Ping");
  EXPECT_EQ(echo->pings, 1) << "inactive objects get no messages";
}

TEST_F(Reflection, UnknownTypesAndFieldsAndMisfitValuesGiveMessagesNamingThem) {
  EXPECT_NE(Types::Find("Probe"), nullptr);
  EXPECT_EQ(Types::Find("Prob"), nullptr);
  GameObject* plain = Make("plain");
  EXPECT_EQ(plain->AddComponent("Prob"), nullptr);
  EXPECT_TRUE(Log::Contains("unknown component type \"Prob\""));
  EXPECT_NE(plain->AddComponent("Echo"), nullptr);

  Probe* probe = MakeProbe("holder");
  Probe* other = MakeProbe("other");
  struct Case {
    const char* field;
    Value value;
    const char* error;  // empty: it fits
  };
  // The rows act on the same probe in turn: total refuses "seven" and then takes 3.0 as 3. A
  // component reference given an object takes the Probe found on it, and fails if there is none.
  const Case cases[] = {
      {"label", Value::String("renamed"), ""},
      {"lable", Value::String("x"), "Probe has no field \"lable\""},
      {"total", Value::String("seven"), "Probe.total: expected a number, got string"},
      {"total", Value::Float(3), ""},
      {"buddy", Value::Int(3), "Probe.buddy: expected an object, got int"},
      {"buddyProbe", Value::Object(plain), "Probe.buddyProbe: object \"plain\" has no Probe"},
      {"buddyProbe", Value::Object(other->gameObject()), ""},
      {"onPing", Value::Array({Value::Array({Value::Object(other->gameObject()), Value::String("Probe.Pong")})}),
       "Probe.onPing: [0]: Probe has no method \"Pong\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const bool ok = SetField(*probe, c.field, c.value, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.field;
    EXPECT_EQ(error, c.error) << c.field;
  }
  EXPECT_EQ(probe->label, "renamed");
  EXPECT_EQ(probe->total, 3);
  EXPECT_EQ(probe->buddyProbe, other);
  // Still null, as the refused int must not have touched it.
  EXPECT_EQ(probe->buddy, nullptr);
}

TEST_F(Reflection, AMethodCalledByNameWithAnArgumentOfTheWrongKindIsReportedAndNotCalled) {
  Probe* probe = MakeProbe("p");
  const MethodInfo* add = probe->Type().FindMethod("Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->arg, ArgKind::Int);
  add->call(*probe, Value::Int(2));
  // The argument's kind is checked before the call, so only the 2 is added.
  add->call(*probe, Value::String("two"));
  EXPECT_EQ(probe->total, 2);
  EXPECT_TRUE(Log::Contains("Probe.Add takes an int, got string"));
}

TEST_F(Reflection, ASceneBindingCallsItsMethodWithItsArgument) {
  Probe* target = MakeProbe("target");
  Probe* button = MakeProbe("button");
  std::string error;
  // A binding is written as an array of target object, "Type.Method" text and an optional
  // argument, and onPing holds an array of such bindings.
  ASSERT_TRUE(SetField(*button, "onPing",
                       Value::Array({Value::Array({Value::Object(target->gameObject()), Value::String("Probe.Add"), Value::Int(5)})}),
                       error))
      << error;
  button->onPing.Invoke();
  EXPECT_EQ(target->total, 5);
  target->gameObject()->SetActive(false);
  button->onPing.Invoke();
  EXPECT_EQ(target->total, 5) << "a binding to an inactive object is skipped";
}

}  // namespace
}  // namespace engine_test

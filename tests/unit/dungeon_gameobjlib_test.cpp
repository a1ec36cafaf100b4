// The "GameObj" table: the alpha byte and its reading, cells on and off the
// floor, the colour's argument order, the look fields, the order of the
// table, and what a handle of no live object answers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/library_calls.h"
#include "game/item/inventory.h"
#include "support/object_library.h"

namespace {

using orrin::test::ObjectLibraryTest;
using GameObjLibraryTest = ObjectLibraryTest;

// The stored byte is the argument times 255, rounded and kept within 0..255: 0.5 gives 127.5,
// stored as 128, and 0.25 gives 63.75, stored as 64. Nil or a table is stored as 0 and raises no
// error.
TEST_F(GameObjLibraryTest, AlphaIsStoredAsARoundedByte) {
  const int h = actor(eActorCategory::Enemy)->GetHandle();
  struct Case {
    const char* argument;
    int stored;
  };
  const Case cases[] = {
      {"0.5", 128}, {"1.0", 255}, {"0", 0}, {"'0.5'", 128},  // a numeric string converts
      {"0.25", 64}, {"2.0", 255}, {"-1", 0},                   // kept within the byte
      {"nil", 0},   {"{}", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(call(std::string("GameObj.set_alpha(h, ") + c.argument + ")", h)) << c.argument;
    EXPECT_EQ(objects_->FindByHandle(h)->alpha_, c.stored) << c.argument;
  }
  ASSERT_TRUE(call("GameObj.set_alpha(h, 0.5)", h));
  EXPECT_NEAR(number("GameObj.get_alpha(h)", h), 0.50196, 1e-5);
  // The script's number is a double, so it is cut back to float before the exact comparison.
  // Multiplying by 128, a power of two, adds no rounding of its own.
  EXPECT_EQ(static_cast<float>(number("GameObj.get_alpha(h)", h)), 128.0f * (1.0f / 255.0f));
}

TEST_F(GameObjLibraryTest, PointsOnAndOffTheFloor) {
  CActor* walker = actor(eActorCategory::Enemy, 1, 1);
  map_.PutGameObj(3, 2, walker);
  const int h = walker->GetHandle();
  EXPECT_EQ(number("GameObj.get_points(h).x", h), 3);
  EXPECT_EQ(number("GameObj.get_points(h).y", h), 2);
  EXPECT_EQ(number("GameObj.get_prev_points(h).x", h), 1);
  EXPECT_EQ(number("GameObj.get_prev_points(h).y", h), 1);

  // Made but never put on a cell.
  const int off = objects_->CreateActor(3, 1, 0, 1, -1)->GetHandle();
  // The answer is a table holding -1 and -1, not nil: the object lives but stands nowhere. A
  // script that tests only for nil learns whether the object exists, not whether it is on the
  // floor.
  EXPECT_EQ(number("GameObj.get_points(h).x", off), -1);
  EXPECT_EQ(number("GameObj.get_points(h).y", off), -1);
}

// Blue comes before green, so 255, 0, 128 means red 255, blue 0, green 128. Reading the last two
// the other way round would give 0xFF8000FF, which the first check catches.
TEST_F(GameObjLibraryTest, ColourArgumentsAreRedBlueGreen) {
  CActor* target = actor(eActorCategory::Enemy);
  const int h = target->GetHandle();
  ASSERT_TRUE(call("GameObj.set_alpha(h, 1.0); GameObj.set_color(h, 255, 0, 128)", h));
  // Packed as alpha, blue, green, red from the top byte down.
  EXPECT_EQ(target->GetColor(), 0xFF0080FFu);
  // 257 keeps its low byte 01 for red, 2.9 is cut to 02 for blue and -1 wraps to FF for green,
  // unlike set_alpha, which turns -1 into 0.
  ASSERT_TRUE(call("GameObj.set_color(h, 256 + 1, 2.9, -1)", h));  // cut to bytes, truncated
  EXPECT_EQ(target->GetColor(), 0xFF02FF01u);
  const uint32_t before = target->GetColor();
  ASSERT_TRUE(call("GameObj.set_color(h + 1000, 0, 0, 0)", h));  // no such object: nothing
  EXPECT_EQ(target->GetColor(), before);
}

TEST_F(GameObjLibraryTest, LookFieldsRoundTrip) {
  CActor* target = actor(eActorCategory::Enemy);
  const int h = target->GetHandle();
  // The centre, scaling and rotation values are exact in binary, so what comes back can be
  // compared with EXPECT_EQ. 70000 does not fit in 16 bits and comes back as 70000 - 65536 = 4464.
  ASSERT_TRUE(call("GameObj.set_center(h, 0.25, '0.75'); GameObj.set_scaling(h, 2, 0.5);"
                   "GameObj.set_rotation(h, 90); GameObj.set_next_anim(h, 70000)",
                   h));
  EXPECT_EQ(number("GameObj.get_center(h).cx", h), 0.25);
  EXPECT_EQ(number("GameObj.get_center(h).cy", h), 0.75);
  EXPECT_EQ(number("GameObj.get_scaling(h).sx", h), 2.0);
  EXPECT_EQ(number("GameObj.get_scaling(h).sy", h), 0.5);
  EXPECT_EQ(number("GameObj.get_rotation(h)", h), 90.0);
  EXPECT_EQ(number("GameObj.get_next_anim(h)", h), static_cast<int16_t>(70000));  // 16 bits
  EXPECT_EQ(number("GameObj.get_gameobj_type(h)", h), static_cast<int>(eGameObjType::Actor));
  EXPECT_EQ(eval("GameObj.get_name(h)", h).tag, ScriptValue::String);

  struct Case {
    const char* call;
    bool visible;
  };
  // Lua's truth rule applies: nil and false hide the object, while 0 and the empty string show it.
  // An omitted argument differs from an explicit nil, so the function has to notice whether an
  // argument is present, not just its value.
  const Case cases[] = {
      {"GameObj.set_visibility(h, false)", false}, {"GameObj.set_visibility(h)", true},  // omitted: true
      {"GameObj.set_visibility(h, nil)", false},   {"GameObj.set_visibility(h, 0)", true},
      {"GameObj.set_visibility(h, '')", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(call(c.call, h));
    EXPECT_EQ(flag("GameObj.get_visibility(h)", h), c.visible) << c.call;
  }
}

// Expected values are read from the actor after the call. The test ties the script's readers to
// the object's own state and does not fix which animation results.
TEST_F(GameObjLibraryTest, AnimationsGoThroughTheObject) {
  CActor* target = actor(eActorCategory::Enemy);
  const int h = target->GetHandle();
  ASSERT_TRUE(call("GameObj.set_anim(h, 2)", h));
  EXPECT_EQ(number("GameObj.get_anim(h)", h), target->curAnim_);
  EXPECT_EQ(number("GameObj.get_prev_anim(h)", h), target->prevAnim_);
  EXPECT_EQ(flag("GameObj.is_stop_anim(h)", h), target->IsStopAnim());
}

// The name list catches a function that is gone or renamed, the count one that was added.
// Extending the table means changing the list, the count and the sum checked in the
// random-argument test.
TEST_F(GameObjLibraryTest, TheTableHoldsItsFunctionsInOrder) {
  const std::vector<std::string> names = {
      "get_gameobj_type", "get_name",      "get_points",     "get_prev_points", "set_center",   "get_center",
      "set_scaling",      "get_scaling",   "set_rotation",   "get_rotation",    "set_visibility", "get_visibility",
      "set_color",        "set_alpha",     "get_alpha",      "is_stop_anim",    "get_prev_anim", "set_anim",
      "get_anim",         "set_next_anim", "get_next_anim"};
  for (const std::string& name : names) {
    EXPECT_EQ(eval("type(GameObj." + name + ")").text, "function") << name;
  }
  EXPECT_EQ(number("(function() local n = 0; for _ in pairs(GameObj) do n = n + 1 end; return n end)()"), 21);
  EXPECT_EQ(eval("GameObjCommand").tag, ScriptValue::LightUserdata);
}

// A handle of no object or of an object released this turn: the readers
// answer nil (is_stop_anim true, get_visibility false), the writers change
// nothing and nothing raises an error. A value no object can have as its
// handle is the script's error, naming the function and the argument.
TEST_F(GameObjLibraryTest, AHandleOfNoLiveObjectAnswersNil) {
  // The handle and alpha_ are still read through this pointer after the release, so Release must
  // end the lookup without freeing the object at once.
  CActor* gone = actor(eActorCategory::Enemy);
  objects_->Release(gone);
  const std::vector<int> handles = {gone->GetHandle(), 99999};
  struct Case {
    const char* expression;
    int tag;
  };
  const Case cases[] = {
      {"GameObj.get_gameobj_type(h)", ScriptValue::Nil}, {"GameObj.get_name(h)", ScriptValue::Nil},
      {"GameObj.get_points(h)", ScriptValue::Nil},       {"GameObj.get_prev_points(h)", ScriptValue::Nil},
      {"GameObj.get_center(h)", ScriptValue::Nil},       {"GameObj.get_scaling(h)", ScriptValue::Nil},
      {"GameObj.get_rotation(h)", ScriptValue::Nil},     {"GameObj.get_alpha(h)", ScriptValue::Nil},
      {"GameObj.get_prev_anim(h)", ScriptValue::Nil},    {"GameObj.get_anim(h)", ScriptValue::Nil},
      {"GameObj.get_next_anim(h)", ScriptValue::Nil},    {"GameObj.get_visibility(h)", ScriptValue::Boolean},
      {"GameObj.is_stop_anim(h)", ScriptValue::Boolean},
  };
  for (int h : handles) {
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression, h).tag, c.tag) << c.expression << " " << h;
    // True for a missing object lets a script loop that waits for the animation to stop come to an
    // end.
    EXPECT_TRUE(flag("GameObj.is_stop_anim(h)", h));
    EXPECT_TRUE(call("GameObj.set_center(h, 1, 1); GameObj.set_scaling(h, 1, 1); GameObj.set_rotation(h, 1);"
                     "GameObj.set_visibility(h, false); GameObj.set_color(h, 1, 2, 3); GameObj.set_alpha(h, 0);"
                     "GameObj.set_anim(h, 1); GameObj.set_next_anim(h, 1)",
                     h));
  }
  EXPECT_EQ(gone->alpha_, 255) << "a released object is not found";
  // These values are refused for what they are, whereas 99999 above is a well-formed handle that
  // merely finds nothing.
  const std::pair<const char*, const char*> refused[] = {
      {"GameObj.get_points(-1)", "got -1"},       {"GameObj.get_points()", "got no value"},
      {"GameObj.get_points({})", "got table"},    {"GameObj.set_alpha(0.5, 0)", "got 0.5"},
      {"GameObj.is_stop_anim(nil)", "got nil"},
  };
  for (const auto& [expression, got] : refused) {
    const std::string why = error(expression);
    EXPECT_NE(why.find("bad argument #1 to '"), std::string::npos) << expression << ": " << why;
    EXPECT_NE(why.find("(handle: a whole number in 0..2147483647, " + std::string(got) + ")"), std::string::npos)
        << expression << ": " << why;
  }
}

// Random argument lists, as the libraries' fuzz target makes them, over a
// party, an enemy, a released actor, a floor item and an effect: no call
// raises an error but a refused argument.
TEST_F(GameObjLibraryTest, NoArgumentListRaisesAnErrorButARefusedArgument) {
  std::vector<std::string> names;
  for (const std::string& name : library_calls::FunctionNames(L)) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("Dungeon.", 0) != 0) names.push_back(name);  // no visit here
  }
  // Pinning the count shows when a function is added or the filter drops too much: 21 from
  // GameObj, 67 from the other tables.
  ASSERT_EQ(names.size(), 21u + 67u);
  // The fixed seed repeats the same calls in each run, so the round and input in a failure message
  // are enough to find the case again.
  std::mt19937 random(57);
  // Fresh objects are made per round and shared by its 50 inputs, so later calls meet the state
  // that earlier ones left.
  for (int round = 0; round < 40; ++round) {
    CActor* player = actor(eActorCategory::Player, 0, 0);
    actor(eActorCategory::Friend, 1, 0);
    actor(eActorCategory::Enemy, 2, 0);
    objects_->Release(actor(eActorCategory::Enemy, 3, 0));
    player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 1);
    objects_->CreateItem(CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 2));
    objects_->CreateEffect(0);
    std::vector<int> kept;
    for (int input = 0; input < 50; ++input) {
      std::vector<uint8_t> data(64 + random() % 192);
      for (uint8_t& b : data) b = static_cast<uint8_t>(random());
      library_calls::Bytes bytes(data.data(), data.size());
      // One input feeds a series of calls. CallOne has to use up bytes each time, or this loop
      // would not end.
      while (!bytes.Empty()) {
        std::string called;
        std::string error;
        ASSERT_TRUE(library_calls::CallOne(L, names, bytes, kept, called, error))
            << called << ": " << error << " (round " << round << ", input " << input << ")";
      }
    }
    // These references sit in the Lua registry for the whole round; without freeing them it would
    // grow and carry values into the next round.
    for (int ref : kept) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    objects_->ReleaseAll(false);
    TurnManager::getInstance()->GetRunner().Reset();
  }
}

}  // namespace

// The script manager: sandbox, loaders, error logging, archive scripts and
// the coroutines' ids, anchoring, resumption and failures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/files/filesystem.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// The tests below use run, eval, text and number from the base on manager_ and its main state L.
class ScriptManagerTest : public ScriptStateTest {
 protected:
  // Returns what the code wrote to stderr and drops run's result, so a failed load and a run-time
  // error both come back as text. GoogleTest allows one stderr capture at a time: don't call this
  // while another is open.
  std::string logOf(const std::string& code) {
    testing::internal::CaptureStderr();
    run(code);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(ScriptManagerTest, GlobalsAreTheSandboxedBaseAndTableLibrariesOnly) {
  // pairs gives no fixed order, hence the sort. names is local and list is assigned after the
  // loop, so neither shows up among the globals being listed.
  ASSERT_TRUE(run("local names = {} for k in pairs(_G) do names[#names + 1] = k end table.sort(names) "
                  "list = table.concat(names, ' ')"));
  // Byte order puts capitals before the underscore and that before small letters. dofile,
  // loadfile, newproxy and require are absent; a global added to the sandbox has to be added here
  // too.
  EXPECT_EQ(text("list"),
            "CurrentPlatformType Lua _G _VERSION assert collectgarbage coroutine ePlatformType error gcinfo getfenv "
            "getmetatable ipairs load loadstring next pairs pcall print rawequal rawget rawset select "
            "setfenv setmetatable table tonumber tostring type unpack xpcall");
  EXPECT_EQ(text("type(print)"), "function");
  EXPECT_EQ(text("type(Lua)"), "table");
  EXPECT_EQ(text("type(Lua.CoroutineData)"), "table");
  // print stays callable so that scripts using it go on running, but it must write nothing to
  // stdout.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(run("print('nothing to see')"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Uses a manager of its own, because the fixture's has the table library open. The refused request
// must open neither string nor math, so three times "nil" is joined.
TEST(ScriptManagerSandbox, AManagerWithoutTheTableLibraryHasNoTable) {
  ScriptManager manager;
  ASSERT_TRUE(manager.Initialize());
  testing::internal::CaptureStderr();
  manager.OpenLibraries(ScriptManager::LibString | ScriptManager::LibMath);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
  EXPECT_EQ(LuaEvalString(manager.GetState(), "return type(table) .. type(string) .. type(math)").text,
            "nilnilnil");
}

TEST_F(ScriptManagerTest, BinaryChunksAreRefusedByEveryLoader) {
  // The bytes are Lua's binary signature and the 5.1 version byte. The zeros after them are why
  // the chunk is passed with its size and not as a C string.
  const std::string binary = std::string("\x1bLua\x51") + std::string(40, '\0');
  testing::internal::CaptureStderr();
  EXPECT_FALSE(manager_.RunChunk(binary.data(), binary.size(), "=bin"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("binary chunks are not accepted"), std::string::npos) << log;
  // Lua's escapes are decimal: \27 and \81 are the 0x1b and 0x51 used above.
  EXPECT_EQ(text("select(2, loadstring('\\27Lua\\81'))"), "[string]: binary chunks are not accepted");
  // The reader hands over the signature once and then nil, which ends the chunk. result is a
  // global so that the next check can read it.
  ASSERT_TRUE(run("local sent = false "
                  "result = select(2, load(function() if sent then return nil end sent = true return '\\27Lua' end))"));
  EXPECT_NE(text("result").find("binary chunks are not accepted"), std::string::npos);
  EXPECT_EQ(number("loadstring('return 1 + 2')()"), 3);
  // The pieces join to "return 4"; parts[3] is nil and ends the input.
  ASSERT_TRUE(run("local parts = {'return ', '4'} local i = 0 "
                  "f = load(function() i = i + 1 return parts[i] end)"));
  EXPECT_EQ(number("f()"), 4);
  // Lua often takes a number for a string, but a reader may not return one: '4' was fine above, 5
  // is an error.
  EXPECT_EQ(text("select(2, pcall(load, function() return 5 end))"), "reader function must return a string");
}

TEST_F(ScriptManagerTest, ErrorsKeepTheirControlFlowAndAreLoggedOnceWithFileAndLine) {
  // A chunk is compiled whole before it runs, so the bad second line also stops the valid x = 1
  // before it.
  const std::string syntax = logOf("x = 1\nthis is not lua");
  EXPECT_FALSE(run("this is not lua"));
  EXPECT_NE(syntax.find("test:2:"), std::string::npos) << syntax;
  EXPECT_EQ(eval("x").tag, ScriptValue::Nil);  // nothing ran

  testing::internal::CaptureStderr();
  EXPECT_TRUE(run("before = 1\nerror('stop')\nafter = 1"));  // a run-time error is not a failed load
  const std::string runtime = testing::internal::GetCapturedStderr();
  EXPECT_NE(runtime.find("test:2: stop"), std::string::npos) << runtime;
  // The second search starts one character past the first hit, so finding nothing means the
  // message is there once.
  EXPECT_EQ(runtime.find("test:2: stop", runtime.find("test:2: stop") + 1), std::string::npos) << "logged once";
  EXPECT_EQ(number("before"), 1);
  EXPECT_EQ(eval("after").tag, ScriptValue::Nil);

  // An error raised by a native function gets the calling script's line.
  const std::string native = logOf("\n\nx = nil\nsetmetatable({}, 1)");
  EXPECT_NE(native.find("test:4: bad argument #2 to 'setmetatable'"), std::string::npos) << native;
  // A message without a position gets the script's.
  const std::string plain = logOf("\n\n\n\nerror('plain', 0)");
  EXPECT_NE(plain.find("plain (test:5)"), std::string::npos) << plain;
  // None of the failures above may leave a value on the main stack.
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST(ScriptManagerLifecycle, InitializeCommandsAndShutdown) {
  // Counts its deletions through a pointer, since the count is read after the commands are gone.
  // ok is what RegisterFunctions answers, which lets a test make Initialize fail.
  struct Counting : IScriptCommand {
    explicit Counting(int* deleted, bool ok = true) : deleted_(deleted), ok_(ok) {}
    ~Counting() override { ++*deleted_; }
    bool Register(lua_State*) override { return true; }
    bool RegisterFunctions(lua_State*) override { return ok_; }
    int* deleted_;
    bool ok_;
  };
  int deleted = 0;
  {
    ScriptManager manager;
    EXPECT_EQ(manager.CreateCoroutine(), nullptr);  // no state yet
    manager.Shutdown();                              // nothing to do, the module stays
    EXPECT_EQ(manager.GetCommandCount(), 1);
    // Starts at 1 because a new manager already holds one command: 1 + 15 fills the 16 places. The
    // manager takes ownership of each command it accepts.
    for (int i = 1; i < ScriptManager::kMaxCommands; ++i) EXPECT_TRUE(manager.AddCommand(new Counting(&deleted)));
    // Lives on the stack, so a refused command must stay the caller's: Shutdown must not delete
    // it.
    Counting extra(&deleted);
    orrin::test::LogCapture log;
    EXPECT_FALSE(manager.AddCommand(&extra));  // the 17th is not taken
    EXPECT_EQ(log.count("holds 16 script libraries already; one more is refused"), 1) << log.text();
    ASSERT_TRUE(manager.Initialize());
    lua_State* state = manager.GetState();
    // A second call fails but leaves the running state as it was.
    EXPECT_FALSE(manager.Initialize());
    EXPECT_EQ(log.count("The script manager is initialized already"), 1) << log.text();
    EXPECT_EQ(manager.GetState(), state);
    EXPECT_TRUE(manager.RegisterCommands());
    manager.Shutdown();
    EXPECT_EQ(manager.GetCommandCount(), 0);
    EXPECT_EQ(manager.GetState(), nullptr);
    // The 15 added here; the manager's own command does not count, and extra is still alive.
    EXPECT_EQ(deleted, 15);
  }
  // extra added one more when the block ended.
  deleted = 0;
  ScriptManager failing;
  // A command that fails to register must undo the whole start: no state, no commands, and this
  // one deleted.
  failing.AddCommand(new Counting(&deleted, false));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(failing.Initialize());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(failing.GetState(), nullptr);
  EXPECT_EQ(failing.GetCommandCount(), 0);
  EXPECT_EQ(deleted, 1);
}

TEST_F(ScriptManagerTest, CoroutineIdsCountUpSkipTakenIdsAndAreNotReused) {
  std::set<int32_t> seen;
  ScriptCoroutine* first[5];
  // The reference to the pointer lets the loop fill the array.
  for (auto*& c : first) {
    c = manager_.CreateCoroutine();
    ASSERT_NE(c, nullptr);
    seen.insert(c->id);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3, 4}));
  // A script has put its own value in the next slot. The manager must pass over 5 and hand out 6,
  // leaving 7 as the next id.
  ASSERT_TRUE(run("Lua.CoroutineData[5] = 'taken'"));
  ScriptCoroutine* sixth = manager_.CreateCoroutine();
  EXPECT_EQ(sixth->id, 6);
  EXPECT_EQ(manager_.GetNextCoroutineId(), 7);
  // Id 3 is free again, yet the next coroutine gets 7.
  manager_.DestroyCoroutine(first[3]);
  ScriptCoroutine* next = manager_.CreateCoroutine();
  EXPECT_EQ(next->id, 7);
  EXPECT_EQ(text("type(Lua.CoroutineData[7])"), "thread");
  EXPECT_EQ(eval("Lua.CoroutineData[3]").tag, ScriptValue::Nil);
  for (auto* c : {first[0], first[1], first[2], first[4], sixth, next}) manager_.DestroyCoroutine(c);
  manager_.DestroyCoroutine(nullptr);
}

TEST_F(ScriptManagerTest, DestroyLeavesBothStacksEmptyAndCollectsTheThread) {
  ScriptCoroutine* co = manager_.CreateCoroutine();
  lua_pushnumber(co->thread, 1);
  lua_pushnumber(L, 2);
  lua_pushstring(L, "left over");
  // Weak values keep this table from holding the thread alive itself. The first coroutine of a
  // fresh manager has id 0.
  ASSERT_TRUE(run("weak = setmetatable({}, {__mode = 'v'}) weak[1] = Lua.CoroutineData[0]"));
  lua_State* thread = co->thread;
  manager_.DestroyCoroutine(co);
  EXPECT_EQ(lua_gettop(L), 0);
  // The entry turns nil only once a collection has run, and the test starts none itself.
  EXPECT_EQ(eval("weak[1]").tag, ScriptValue::Nil) << "the thread was collected";
  static_cast<void>(thread);
}

TEST_F(ScriptManagerTest, ACoroutineYieldsResumesAndFinishes) {
  ASSERT_TRUE(run("steps = {} function story(a, b) steps[#steps + 1] = a + b coroutine.yield() "
                  "steps[#steps + 1] = 'second' coroutine.yield() steps[#steps + 1] = 'end' end"));
  ScriptCoroutine* co = manager_.CreateCoroutine();
  // The function goes on the coroutine's own stack first, then the arguments; PushArgs returns the
  // count that Resume needs.
  lua_getfield(co->thread, LUA_GLOBALSINDEX, "story");
  EXPECT_TRUE(co->Resume(co->PushArgs({ScriptValue::FromInt(2), ScriptValue::FromNumber(3)})));
  EXPECT_TRUE(co->Resume(0));
  EXPECT_FALSE(co->Resume(0));
  EXPECT_FALSE(co->Resume(0)) << "a finished coroutine stays finished";
  // 2 + 3 gives 5, then each later resume adds one step.
  EXPECT_EQ(text("steps[1] .. steps[2] .. steps[3]"), "5secondend");
  manager_.DestroyCoroutine(co);
}

// Finds its coroutine in the closure's first upvalue. Lua 5.1 lets a C function yield only as its
// return expression, so Yield's result is returned directly.
int nativeWait(lua_State* L) {
  auto* co = static_cast<ScriptCoroutine*>(lua_touserdata(L, lua_upvalueindex(1)));
  return co->Yield();
}

TEST_F(ScriptManagerTest, ANativeFunctionCanYieldItsCoroutine) {
  ScriptCoroutine* co = manager_.CreateCoroutine();
  // A light userdata is a bare pointer and keeps nothing alive: co must exist whenever wait is
  // called.
  lua_pushlightuserdata(L, co);
  lua_pushcclosure(L, nativeWait, 1);
  lua_setfield(L, LUA_GLOBALSINDEX, "wait");
  ASSERT_TRUE(run("n = 0 function body() n = 1 wait() n = 2 end"));
  lua_getfield(co->thread, LUA_GLOBALSINDEX, "body");
  EXPECT_TRUE(co->Resume(0));
  EXPECT_EQ(number("n"), 1);
  EXPECT_FALSE(co->Resume(0));
  EXPECT_EQ(number("n"), 2);
  manager_.DestroyCoroutine(co);
}

TEST_F(ScriptManagerTest, FailuresEndTheCoroutineLoggedAndNeverHang) {
  // All four functions stand on one line, which is why each logged error is looked for at test:1.
  // In Lua 5.1 pcall and a for loop's iterator call are C boundaries that a yield cannot cross;
  // pcall catches that error, so its case logs nothing.
  ASSERT_TRUE(run("function fails() coroutine.yield() error('broken') end "
                  "function yieldsInPcall() local ok, e = pcall(coroutine.yield) caught = e end "
                  "function yieldsInGlobal() coroutine.yield() reached = true end "
                  "function yieldsInIterator() for _ in function() coroutine.yield() end do end end"));
  struct Case {
    const char* global;
    bool viaCallGlobal;
    const char* logged;  // null: nothing logged
  } cases[] = {
      {"fails", false, "broken"},
      {"yieldsInPcall", false, nullptr},
      {"yieldsInGlobal", true, "attempt to yield across metamethod/C-call boundary"},
      {"yieldsInIterator", false, "attempt to yield across metamethod/C-call boundary"},
  };
  for (const Case& c : cases) {
    ScriptCoroutine* co = manager_.CreateCoroutine();
    testing::internal::CaptureStderr();
    if (c.viaCallGlobal) {
      // CallGlobal calls the function without a resume, so its yield has nothing to return to and
      // becomes an error.
      EXPECT_NE(co->CallGlobal(c.global), 0) << c.global;
    } else {
      lua_getfield(co->thread, LUA_GLOBALSINDEX, c.global);
      // The first resume may pause at a real yield; a second one must end it.
      if (co->Resume(0)) {
        // Only fails gets here: it pauses at its yield, and this resume runs into error('broken').
        EXPECT_FALSE(co->Resume(0)) << c.global;
      }
    }
    EXPECT_FALSE(co->Resume(0)) << c.global;  // the owner carries on as if the script had returned
    const std::string log = testing::internal::GetCapturedStderr();
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.global << ": " << log;
      EXPECT_NE(log.find("test:1"), std::string::npos) << c.global << ": " << log;
    } else {
      EXPECT_EQ(log, "") << c.global;
    }
    manager_.DestroyCoroutine(co);
  }
  EXPECT_NE(text("caught").find("yield across"), std::string::npos);
  EXPECT_EQ(eval("reached").tag, ScriptValue::Nil);
  ScriptCoroutine* fresh = manager_.CreateCoroutine();
  // LUA_TNIL is 0, so a missing function does not look like the non-zero failure above.
  EXPECT_EQ(fresh->CallGlobal("no_such_function"), LUA_TNIL);
  manager_.DestroyCoroutine(fresh);
}

TEST_F(ScriptManagerTest, CoroutineChunksShareTheGlobals) {
  ScriptCoroutine* co = manager_.CreateCoroutine();
  const std::string code = "shared = 7";
  EXPECT_TRUE(co->RunChunk(code.data(), code.size(), "=co"));
  EXPECT_EQ(number("shared"), 7);
  // Here 0 means success, unlike RunChunk's true.
  EXPECT_EQ(LuaDoStringFrom(co, "shared = shared + 1"), 0);
  EXPECT_EQ(number("shared"), 8);
  manager_.DestroyCoroutine(co);
}

class ArchiveScriptsTest : public orrin::test::GameFilesTest {};

TEST_F(ArchiveScriptsTest, FilesRunInOrderUntilOneDoesNotCompile) {
  // The second part of FileListNames holds the script lists that RunArchiveScripts picks by index:
  // 0 is a and b, 1 is a, c and d.
  put("data/default/dungeon.spk",
      orrin::test::gameArchive({{"a.lua", "order = 'a'"},
                                {"b.lua", "order = order .. 'b'\nerror('runtime')"},
                                {"c.lua", "order = order .. 'c'\nthis is not lua"},
                                {"d.lua", "order = order .. 'd'"}},
                               FileListNames{{}, {{"a.lua", "b.lua"}, {"a.lua", "c.lua", "d.lua"}}}));
  ASSERT_TRUE(mount());
  ScriptManager manager;
  ASSERT_TRUE(manager.Initialize());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(manager.RunArchiveScripts(FileGroup::Dungeon, 0));  // a run-time error is no failure
  // b.lua appended its letter before its second line failed.
  EXPECT_EQ(LuaEvalString(manager.GetState(), "return order").text, "ab");
  EXPECT_FALSE(manager.RunArchiveScripts(FileGroup::Dungeon, 1));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LuaEvalString(manager.GetState(), "return order").text, "a");  // a ran again, c failed, d never ran
  // Each chunk goes by its file's name.
  EXPECT_NE(log.find("Lua b.lua failed: b.lua:2: runtime"), std::string::npos) << log;
  EXPECT_NE(log.find("c.lua:2:"), std::string::npos) << log;
  EXPECT_TRUE(manager.RunArchiveScripts(FileGroup::Animation, 0));  // no files: nothing to run
}

}  // namespace

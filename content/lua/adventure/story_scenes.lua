-- The story scenes the gallery replays, one of the dungeon's common scripts:
-- each is a global function under the name the gallery's scene table gives
-- it, run as an adventure scene on a coroutine, yielding after every call
-- that waits. The Lantern Caves' first floor plays Chapter_00_B as its
-- prologue; the camp elder's first talk unlocks the other two.

-- At the caves' mouth: the sample scene. Its end unlocks the scene in the
-- gallery; the answer goes back to the prologue.
function Chapter_00_B()
  local choice = sample_scene()
  Dungeon.set_global_flags(eGF.SceneList_001, true)
  return choice
end

-- One line of the camp elder over the first background, faded in and out.
local function elder_scene(key)
  local A, T = AdvSys, ConstText.get
  A.fadeout(0, 0, 0, 0, true)
  A.regist_background(0)
  A.fadein(0.5, 0, 0, 0, true)
  A.waitanim()
  coroutine.yield()
  A.msg(T(key), T("TallowCamp_Name_Elder"), -1)
  coroutine.yield()
  A.fadeout(0.5, 0, 0, 0, true)
  A.waitanim()
  coroutine.yield()
end

-- The elder welcomes the newcomer back to the camp.
function Chapter_00_C()
  elder_scene("TallowCamp_ElderGreeting")
end

-- The elder tells of the caves.
function Chapter_01()
  elder_scene("TallowCamp_ElderCaves")
end

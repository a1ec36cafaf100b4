-- A sample story scene, one of the dungeon's common scripts: a background,
-- three characters with their voices, a question with three answers, a
-- remembered moment under a sepia filter with a jingle, two background
-- switches and a short movie. The first floor of the Lantern Caves starts it
-- as its prologue and keeps the answer it returns (0 the left passage, 1 the
-- right, 2 back to camp); it runs as a coroutine and yields after every call
-- that waits. Its texts are the text pool's "SampleScene_" keys.
local MovieLanternLight = 2 -- movies.mov entry

function sample_scene()
  local A = AdvSys
  local T = ConstText.get
  local guideName, smithName, scoutName =
    T("SampleScene_Name_Guide"), T("SampleScene_Name_Smith"), T("SampleScene_Name_Scout")

  A.fadeout(0, 0, 0, 0, true)
  A.regist_background(0)
  A.bgm_play(eBGMType.BGM02)
  A.fadein(0.5, 0, 0, 0, true)
  A.waitanim()
  coroutine.yield()

  local guide = A.regist_portrait(0, 0, 0)
  local smith = A.regist_portrait(1, 0, 0)
  local scout = A.regist_portrait(2, 0, 0)
  -- The pictures are drawn large; the stage shows them at 0.42.
  for _, p in ipairs({guide, smith, scout}) do A.portrait_scale(p, 0.42, 0.42) end
  A.portrait_slidein(guide, 0.4, 420, true)
  A.portrait_fadein(smith, 0.4)
  A.portrait_position(smith, 860, 0)
  A.portrait_waitanim(guide)
  coroutine.yield()

  A.portrait_focus(guide)
  A.msg(T("SampleScene_Opening"), guideName, voice.Brisa_Chapter_01_000)
  coroutine.yield()

  A.portrait_focus(smith)
  A.portrait_face(smith, 3)
  A.se_play(eSEType.SE0004, 0.2)
  A.msg(T("SampleScene_Stones"), smithName, voice.Corvin_Chapter_01_000)
  coroutine.yield()

  -- The scout comes back from ahead; her report runs over two pages.
  A.portrait_slidein(scout, 0.4, 1120, false)
  A.portrait_waitanim(scout)
  coroutine.yield()
  A.portrait_focus(scout)
  A.msg(T("SampleScene_Report"), scoutName, voice.Dalla_Chapter_01_000)
  coroutine.yield()

  local lamp = A.regist_image(0, 0, 0, 16, 16)
  A.image_position(lamp, 640, 200)
  A.image_visible(lamp, true)
  A.image_fadein(lamp, 0, 0.3)
  A.image_animplay(lamp, false)
  A.portrait_focus(guide)
  A.ask(T("SampleScene_Question"), guideName, voice.Brisa_Chapter_01_001,
        T("SampleScene_Answer_Left"), T("SampleScene_Answer_Right"), T("SampleScene_Answer_Camp"))
  coroutine.yield()

  local choice = A.answer()
  if choice == 0 then
    A.portrait_slide(guide, 0.3, 300)
    A.msg(T("SampleScene_Left"), guideName, voice.Brisa_Chapter_01_002)
  elseif choice == 1 then
    A.portrait_focus(smith)
    A.portrait_shake(smith, 8, 0.1, 0.4)
    A.msg(T("SampleScene_Right"), smithName, voice.Corvin_Chapter_01_001)
  else
    A.portrait_slideout(scout, 0.3, false)
    A.msg(T("SampleScene_Camp"), guideName, voice.Brisa_Chapter_01_003)
  end
  coroutine.yield()

  A.wait(0.5)
  coroutine.yield()

  -- A remembered moment: the stage turns sepia while the jingle plays.
  A.portrait_unfocus()
  A.jingle_play(eJingle.JG000, 0)
  A.sepia_filter(1, 0.5)
  A.waitanim()
  coroutine.yield()
  A.msg(T("SampleScene_Memory"), smithName, voice.Corvin_Chapter_01_002)
  coroutine.yield()
  A.sepia_filter(0, 0.5)
  A.waitanim()
  coroutine.yield()

  A.regist_background_back(1)
  A.bg_switch_fade(0.5)
  A.bg_waitanim()
  coroutine.yield()

  -- The hall opens from the centre through the circle rule.
  A.regist_background_back(78)
  A.bg_switch_transition(3, 0.2, 1.0, 1, 1)
  A.bg_waitanim()
  coroutine.yield()
  A.portrait_focus(scout)
  A.msg(T("SampleScene_Hall"), scoutName, voice.Dalla_Chapter_01_001)
  coroutine.yield()

  -- The lantern's light, as a short movie over black.
  A.movie_backcolor(0, 0, 0, 255)
  A.play_movie(MovieLanternLight, false)
  coroutine.yield()

  A.bgm_stop(1)
  A.fadeout(0.5, 0, 0, 0, true)
  A.waitanim()
  coroutine.yield()
  return choice
end

-- The floor's turn limit draws near: a warning line for each of the three
-- levels (0 first, 2 the last before the floor is lost), without portraits.
function turnover(level)
  local keys = {"Turnover_Warning_0", "Turnover_Warning_1", "Turnover_Warning_2"}
  local key = keys[(level or 0) + 1] or keys[#keys]
  AdvSys.msg(ConstText.get(key), nil, -1)
  coroutine.yield()
end

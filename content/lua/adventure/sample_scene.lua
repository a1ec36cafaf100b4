-- A sample story scene: a background, three characters, a question with
-- three answers, and the stage moving between the pages. Started by name
-- ("sample_scene") as a coroutine; it yields after every call that waits.
local A = AdvSys

function sample_scene()
  A.fadeout(0, 0, 0, 0, true)
  A.regist_background(0)
  A.bgm_play(1)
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
  A.msg("The stairs go down from here. Stay close.", "Guide", 2)
  coroutine.yield()

  A.portrait_focus(smith)
  A.portrait_face(smith, 3)
  A.se_play(4, 0.2)
  A.msg("<b>Mind</b> the loose stones on the third step.", "Smith", 3)
  coroutine.yield()

  local lamp = A.regist_image(0, 0, 0, 16, 16)
  A.image_position(lamp, 640, 200)
  A.image_visible(lamp, true)
  A.image_fadein(lamp, 0, 0.3)
  A.image_animplay(lamp, false)
  A.ask("Which way first?", "Guide", 4, "The left passage", "The right passage", "Back to camp")
  coroutine.yield()

  local choice = A.answer()
  if choice == 0 then
    A.portrait_slide(guide, 0.3, 300)
    A.msg("Left it is. Keep the lamp low.", "Guide", 5)
  elseif choice == 1 then
    A.portrait_shake(smith, 8, 0.1, 0.4)
    A.msg("Right, then. I hear water.", "Smith", 6)
  else
    A.portrait_slideout(scout, 0.3, false)
    A.msg("Camp it is. We go down tomorrow.", "Guide", 7)
  end
  coroutine.yield()

  A.wait(0.5)
  coroutine.yield()

  A.portrait_unfocus()
  A.regist_background_back(1)
  A.bg_switch_fade(0.5)
  A.bg_waitanim()
  coroutine.yield()

  -- The hall opens from the centre through the circle rule.
  A.regist_background_back(78)
  A.bg_switch_transition(3, 0.2, 1.0, 1, 1)
  A.bg_waitanim()
  coroutine.yield()

  A.bgm_stop(1)
  A.fadeout(0.5, 0, 0, 0, true)
  A.waitanim()
  coroutine.yield()
  return choice
end

-- The judgement of a caught shoplifter: the screen flashes red twice and a
-- white bolt falls through the middle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local red = anim_rect(0, 0, 1280, 720, 220, 0, 0, 160)
  anim_show(red, 0, 0.6, 0.15)
  local again = anim_rect(0, 0, 1280, 720, 220, 0, 0, 160)
  anim_show(again, 0.8, 1.4, 0.15)
  local bolt = anim_rect(600, 0, 80, 720, 255, 255, 255, 255)
  anim_show(bolt, 1.2, 1.8, 0.1)
  AnimSys.se_play(eSEType.SE0002, 1.2)
end

-- The Freeze Touch Me state: a wide frosty haze drawn around the middle of
-- the screen, which the game keeps on the ice fairy, with a slow glitter at
-- its heart, repeating until the state ends.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local haze = anim_rect(440, 220, 400, 280, 190, 230, 255, 60)
  AnimSys.image_animloop(haze, 10, 8, -0.4, 0, 2.6)
  AnimSys.image_animplay(haze, 0, true, 0)
  local frost = anim_rect(540, 290, 200, 140, 235, 250, 255, 90)
  AnimSys.image_animloop(frost, 6, 6, -0.5, 0, 1.3)
  AnimSys.image_animplay(frost, 0, true, 0)
end

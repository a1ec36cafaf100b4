-- The lunatic moon lasting: a faint silver-blue tint over the whole floor and
-- a pale rim at the top, repeating while the state holds.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local tint = anim_rect(0, 0, 1280, 720, 170, 190, 255, 60)
  AnimSys.image_animloop(tint, 0, 0, 0, 0, 4.0)
  AnimSys.image_animplay(tint, 0, true, 0)
  local rim = anim_rect(0, 0, 1280, 60, 170, 190, 255, 110)
  AnimSys.image_animloop(rim, 0, 4, 0, 0, 3.0)
  AnimSys.image_animplay(rim, 0, true, 0)
end

-- Resonance: gear put on wakes a bond with what the wearer already has. Two
-- warm bands rise around the wearer (the game moves the middle of the screen
-- onto it) and a soft gleam flares between them.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local left = anim_rect(596, 300, 12, 100, 255, 220, 120, 200)
  AnimSys.image_slide(left, 0, 0.6, 0, -60)
  anim_show(left, 0, 0.9, 0.2)
  local right = anim_rect(672, 300, 12, 100, 255, 220, 120, 200)
  AnimSys.image_slide(right, 0.1, 0.7, 0, -60)
  anim_show(right, 0.1, 1.0, 0.2)
  local gleam = anim_rect(610, 320, 60, 60, 255, 250, 220, 180)
  anim_show(gleam, 0.3, 1.0, 0.25)
end

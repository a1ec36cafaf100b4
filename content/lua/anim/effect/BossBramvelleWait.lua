-- The winged boss at rest: a dark crimson body between two amber wings and a
-- pale head, drawn around the middle of the screen, which the game keeps on
-- the boss; the wings beat slowly, over and over.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local left = anim_rect(370, 190, 170, 110, 230, 150, 40, 220)
  AnimSys.image_animloop(left, 8, 6, -0.5, 0, 1.6)
  AnimSys.image_animplay(left, 0, true, 0)
  local right = anim_rect(740, 190, 170, 110, 230, 150, 40, 220)
  AnimSys.image_animloop(right, 8, 6, -0.5, 0, 1.6)
  AnimSys.image_animplay(right, 0, true, 0)
  local body = anim_rect(540, 180, 200, 200, 150, 30, 50, 240)
  AnimSys.image_animloop(body, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(body, 0, true, 0)
  local head = anim_rect(600, 120, 80, 70, 240, 220, 200, 240)
  AnimSys.image_animloop(head, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(head, 0, true, 0)
end

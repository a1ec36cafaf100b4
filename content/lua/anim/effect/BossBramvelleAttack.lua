-- The winged boss casting: its body and head lit orange and the wings
-- raised high, held while the skill plays.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local left = anim_rect(380, 110, 160, 150, 255, 190, 60, 230)
  AnimSys.image_animloop(left, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(left, 0, true, 0)
  local right = anim_rect(740, 110, 160, 150, 255, 190, 60, 230)
  AnimSys.image_animloop(right, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(right, 0, true, 0)
  local body = anim_rect(540, 180, 200, 200, 200, 60, 40, 240)
  AnimSys.image_animloop(body, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(body, 0, true, 0)
  local head = anim_rect(600, 120, 80, 70, 255, 200, 120, 240)
  AnimSys.image_animloop(head, 1, 6, 4, 0, 2.0)
  AnimSys.image_animplay(head, 0, true, 0)
end

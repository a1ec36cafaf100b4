-- The left fruit dying: it darkens and shrinks to a husk.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(200, 340, 80, 80, 120, 20, 40, 255)
    anim_show(img, 0, 0.93, 0.2)
  end
  do
    local img = anim_rect(180, 320, 120, 120, 255, 255, 255, 120)
    anim_show(img, 0, 0.5, 0.2)
  end
end

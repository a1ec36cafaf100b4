-- The boss Vossamer's big cloud striking toward the north-west: it surges
-- ahead of her, darker, with a white fist thrust out at its front.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(460, 165, 120, 70, 150, 156, 176, 230)
    anim_show(img, 0, 0.7, 0.1)
  end
  do
    local img = anim_rect(530, 160, 100, 60, 170, 176, 196, 230)
    anim_show(img, 0, 0.7, 0.1)
  end
  do
    local img = anim_rect(470, 130, 40, 40, 250, 250, 255, 250)
    anim_show(img, 0, 0.7, 0.1)
  end
end

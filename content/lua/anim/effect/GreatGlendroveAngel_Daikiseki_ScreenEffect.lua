-- Stars rain over the whole hall.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(200, 100, 30, 30, 255, 250, 160, 255)
    anim_show(img, 0, 2.2, 0.2)
  end
  do
    local img = anim_rect(900, 160, 30, 30, 255, 250, 160, 255)
    anim_show(img, 0.2, 2.4, 0.2)
  end
  do
    local img = anim_rect(500, 420, 30, 30, 255, 250, 160, 255)
    anim_show(img, 0.4, 2.6, 0.2)
  end
  do
    local img = anim_rect(0, 0, 1280, 720, 40, 40, 90, 90)
    anim_show(img, 0, 2.6, 0.4)
  end
end

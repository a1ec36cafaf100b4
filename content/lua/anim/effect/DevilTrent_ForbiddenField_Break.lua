-- The field breaking: the dome flashes and falls apart in shards.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(400, 0, 480, 440, 230, 200, 255, 160)
    anim_show(img, 0, 0.5, 0.2)
  end
  do
    local img = anim_rect(430, 60, 60, 60, 220, 170, 255, 220)
    anim_show(img, 0.3, 1.2, 0.3)
  end
  do
    local img = anim_rect(760, 120, 60, 60, 220, 170, 255, 220)
    anim_show(img, 0.35, 1.2, 0.3)
  end
  do
    local img = anim_rect(600, 300, 60, 60, 220, 170, 255, 220)
    anim_show(img, 0.4, 1.2, 0.3)
  end
end

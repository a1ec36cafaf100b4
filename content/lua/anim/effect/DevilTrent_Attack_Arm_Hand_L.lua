-- The single strike: the left bough swings out and down.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(360, 260, 200, 40, 90, 60, 36, 255)
    anim_show(img, 0, 0.73, 0.15)
  end
  do
    local img = anim_rect(330, 300, 60, 60, 120, 80, 50, 255)
    anim_show(img, 0.1, 0.73, 0.15)
  end
end

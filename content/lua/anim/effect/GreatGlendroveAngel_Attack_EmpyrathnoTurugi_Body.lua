-- The angel raises the sword: its figure over the struck one's cell.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(600, 190, 80, 170, 244, 240, 228, 255)
    anim_show(img, 0, 1.3, 0.15)
  end
  do
    local img = anim_rect(470, 170, 340, 150, 236, 214, 140, 200)
    anim_show(img, 0, 1.3, 0.15)
  end
end

-- The left fruit growing: a glow swells on its stalk.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(190, 330, 100, 100, 255, 120, 160, 200)
    anim_show(img, 0, 0.9, 0.3)
  end
  do
    local img = anim_rect(200, 340, 80, 80, 200, 30, 60, 255)
    anim_show(img, 0.3, 0.9, 0.2)
  end
end

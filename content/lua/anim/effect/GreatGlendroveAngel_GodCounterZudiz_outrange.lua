-- The counter beam down the hall to a far attacker.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(600, 0, 80, 720, 255, 250, 200, 230)
    anim_show(img, 0, 1.5, 0.2)
  end
end

-- The beam's blast: the view whitens and burns orange as the fires take.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local flash = anim_rect(0, 0, 1280, 720, 255, 255, 255, 200)
  anim_show(flash, 3.4, 3.9, 0.15)
  local burn = anim_rect(0, 0, 1280, 720, 255, 120, 40, 120)
  anim_show(burn, 3.6, 4.4, 0.3)
end

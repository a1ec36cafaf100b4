-- The ray's burn on the swept cells: a bright band that flares and fades.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local burn = anim_rect(290, 440, 700, 120, 255, 230, 255, 200)
  anim_show(burn, 1.25, 2.6, 0.25)
end

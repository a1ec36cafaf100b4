-- Where the fists land: a ring of dust around the keeper.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local dust = anim_rect(340, 360, 600, 300, 210, 190, 170, 170)
  anim_show(dust, 2.0, 4.3, 0.4)
end

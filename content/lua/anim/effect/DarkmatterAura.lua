-- A caster's charge: a violet glow rises around it and fades.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local glow = anim_rect(580, 250, 120, 140, 150, 80, 230, 140)
  AnimSys.image_slide(glow, 0, 0.8, 0, -40)
  anim_show(glow, 0, 0.8, 0.2)
end

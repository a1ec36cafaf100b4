-- The melancholy mask: a grey mask fades over the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 120, 120, 140, 90)
  anim_show(tint, 0, 1.5, 0.3)
  local core = anim_rect(540, 220, 200, 280, 120, 120, 140, 220)
  anim_show(core, 0.2, 1.1, 0.2)
end

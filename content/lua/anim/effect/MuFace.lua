-- Grathol's faceless blessing: a grey veil settles over the view and lifts.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local veil = anim_rect(0, 0, 1280, 720, 120, 120, 140, 90)
  anim_show(veil, 0, 1.5, 0.4)
end

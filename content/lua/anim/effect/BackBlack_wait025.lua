-- A black backdrop held for a moment behind a card.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local back = anim_rect(0, 0, 1280, 720, 0, 0, 0, 120)
  anim_show(back, 0, 1.5, 0.25)
end

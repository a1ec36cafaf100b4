-- The commander's last command gathering: the view darkens and a crimson
-- light swells in its hand.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local dark = anim_rect(0, 0, 1280, 720, 10, 4, 8, 150)
  anim_show(dark, 0, 2.4, 0.3)
  local core = anim_rect(600, 320, 80, 80, 255, 60, 70, 220)
  anim_show(core, 0.2, 1.9, 0.2)
  local flare = anim_rect(520, 240, 240, 240, 255, 120, 120, 110)
  anim_show(flare, 1.2, 1.9, 0.2)
end

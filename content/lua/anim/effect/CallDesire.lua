-- Grathol's call of desire: a crimson pillar falls on the struck target and
-- bursts at the blow (1.4 s).
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local pillar = anim_rect(610, 160, 60, 200, 200, 30, 60, 210)
  anim_show(pillar, 0, 1.5, 0.2)
  AnimSys.image_slide(pillar, 0.4, 1.3, 0, 160)
  local burst = anim_rect(580, 300, 120, 120, 255, 120, 150, 200)
  anim_show(burst, 1.35, 1.9, 0.2)
end

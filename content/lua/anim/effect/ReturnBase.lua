-- Back to base: a bright column grows from the floor and fades, with a jingle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local column = anim_rect(600, 0, 80, 720, 200, 230, 255, 220)
  AnimSys.image_anim(column, 3, 3, 3, 0, 0.5)
  anim_show(column, 0, 1.2, 0.4)
  AnimSys.jingle_play(eJingle.JG000, 0)
end

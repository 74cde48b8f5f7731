"""What people have built, in silhouette."""
import math

from kit.draw import at, curve, disc, line, outline, path, rect

# Each stands on the origin and is about 100 tall; holes wind the other way.
LANDMARKS = {
    "church": "M-12,20V-55L0,-105L12,-55V-30H48L60,-14V20ZM-3,-48v12h6v-12Z",
    "windmill": "M-18,20L-10,-55L0,-66L10,-55L18,20ZM0,-56L26,-98L36,-90ZM0,-56L42,-30L34,-20Z"
                "M0,-56L-26,-14L-36,-22ZM0,-56L-42,-82L-34,-92Z",
    "domes": "M-10,20V-55C-26,-70 -4,-80 0,-100C4,-80 26,-70 10,-55V-26H22V-34C12,-44 26,-50 29,-64"
             "C32,-50 46,-44 36,-34V20ZM-36,20V-34C-46,-44 -32,-50 -29,-64C-26,-50 -12,-44 -22,-34"
             "V-26H-9V20Z",
    "pagoda": "M-16,20V-12Q-30,-12 -38,-20Q-20,-20 -13,-30V-36Q-25,-36 -32,-44Q-17,-44 -10,-53V-58"
              "Q-20,-58 -26,-66Q-10,-66 -1,-80V-104H1V-80Q10,-66 26,-66Q20,-58 10,-58V-53"
              "Q17,-44 32,-44Q25,-36 13,-36V-30Q20,-20 38,-20Q30,-12 16,-12V20Z",
    "minaret": ("M-5,20V-62H-9V-68H-4V-84L0,-102L4,-84V-68H9V-62H5V-22H16C16,-54 56,-54 56,-22H66"
                "V20Z"),
    "tower": "M-22,20L-12,-60H-19V-66H-15V-84H-22L0,-100L22,-84H15V-66H19V-60H12L22,20H17L8,-60H-8"
             "L-17,20ZM-10,-82v12h20v-12ZM-10,-56L15,-20V-16L-10,-52ZM10,-56V-52L-15,-16V-20Z",
    "abbey": "M-92,30L-86,-34L-80,-42H-30V-56L-14,-68V-78Q-12,-92 0,-96V-106H3V-96Q15,-92 17,-78"
             "V-66H30V-84L38,-96L46,-84V-46H80L86,-38L94,30Z"
             + "".join(f"M{x},{y}v8h5v-8Z" for x in range(-76, 78, 13) for y in (-30, -14)),
    "hangar": "M-70,20V-18C-50,-62 50,-62 70,-18V20ZM-40,-24V0H40V-24Z",
    "warship": "M-110,-12H-70V-20H-84V-22H-52V-16H-38V-34H-30V-52H-26V-76H-23V-52H-16V-26H-4L-2,-48"
               "H12V-26H26V-58H29V-24H44V-20H80V-18H62V-10H104L98,2H-98Z",
}


def landmark(scene, name, x, y, height, depth):
    return at(x, y, path(LANDMARKS[name], scene.palette.distant(depth)), scale=height / 100)


def ruins(scene, y, height, depth, lit=None):
    """A gutted street; `lit` is the colour of fire behind the windows."""
    p, svg, x = scene.palette, "", -10
    while x < scene.width:
        width, tall = scene.rng.randrange(34, 60), height * scene.between(.4, 1)
        steps = sorted((y - tall * scene.between(.72, 1) for _ in range(4)),
                       reverse=scene.rng.random() < .5)
        roof = [(x + width * (i + run) / 4, step + run * scene.between(0, 6))
                for i, step in enumerate(steps) for run in (0, .8)]
        windows = "".join(f"M{u},{v}h5v9h-5Z" for u in range(int(x) + 6, int(x + width) - 10, 11)
                          for v in range(int(max(steps)) + 9, int(y), 17)
                          if scene.rng.random() < .7)
        svg += path(outline([(x, y + 60), *roof, (x + width, y + 60)]), p.distant(depth))
        svg += path(windows, lit or p.distant(depth + .3))
        x += width - scene.between(1, 6)
    return svg


def cottages(scene, y, height, depth):
    p = scene.palette
    house = (path("M-34,30V-34H-40L-22,-66H8V-78H16V-66H24L40,-34H34V30Z", p.distant(depth))
             + path("M-40,-34L-22,-66H24L40,-34Z", p.distant(depth - .14))
             + path("M-22,-24h10v13h-10ZM10,-24h10v13h-10Z", p.low))
    return "".join(at(x, y, house, scale=height / 78 * scene.between(.65, 1),
                      flip=scene.rng.random() < .5) for x in scene.scatter(scene.many(5)))


def works(scene, y, height, depth):
    """Saw-tooth sheds and chimneys."""
    colour, eaves = scene.palette.distant(depth), y - height * .25
    teeth = f"v{-height * .13:.0f}l40,{height * .13:.0f}" * (scene.width // 40 + 1)
    stacks = "".join(f"M{x - 9:.0f},{y}l3,{-height * scene.between(.6, 1):.0f}h-2v-6h16v6h-2"
                     f"L{x + 9:.0f},{y}Z" for x in scene.scatter(scene.many(4)))
    windows = "".join(f"M{x},{eaves + 8:.0f}h12v16h-12Z" for x in range(6, scene.width, 20))
    return (path(stacks, colour) + path(f"M0,{y + 60}V{eaves:.0f}{teeth}V{y + 60}Z", colour)
            + path(windows, scene.palette.low, opacity=.7))


def bridge(scene, y, height, depth):
    """Steel bowstring spans on stone piers."""
    deck, girders = y - height * .35, ""
    for left in range(-50, scene.width, 200):
        arch = [(left + i * 25, deck - height * .65 * math.sin(i / 8 * math.pi)) for i in range(9)]
        girders += outline(arch, False) + "".join(
            f"M{x},{v:.0f}V{deck:.0f}L{u},{w:.0f}" for (x, v), (u, w) in zip(arch, arch[1:]))
    piers = "".join(f"M{x - 12},{deck:.0f}h24l5,{height}h-34Z"
                    for x in range(-50, scene.width, 200))
    colour = scene.palette.distant(depth)
    return line(girders, colour, 3) + rect(0, deck, scene.width, 9, colour) + path(piers, colour)


def telegraph(scene, y, depth):
    """Poles that dwindle from left to right."""
    poles = [(24 + scene.width * (1 - .62 ** i), 190 * .66 ** i) for i in range(6)]
    colour = scene.palette.distant(depth)
    wires = "".join(f"M{x:.0f},{y - h * .9:.0f}Q{(x + u) / 2:.0f},{y - g * .85:.0f} "
                    f"{u:.0f},{y - g * .9:.0f}" for (x, h), (u, g) in zip(poles, poles[1:]))
    return line(wires, colour, .9) + "".join(
        at(x, y, line("M0,10V-100M-13,-90h26M-10,-80h20", colour, 2.6), scale=tall / 100)
        for x, tall in poles)


def wire(scene, y):
    ink = scene.palette.ink
    posts = "".join(f"M{x:.0f},{y + 30}l{scene.between(-12, 12):.0f},-66"
                    for x in scene.scatter(scene.many(3)))
    coils = curve([(i * 2.1 + 17 * math.cos(i * .55) - 20,
                    y + 19 * math.sin(i * .55) + 5 * math.sin(i * .05))
                   for i in range(scene.many(195))])
    return line(posts, ink, 6) + line(coils, ink, 1.4) + line(coils, ink, 5, dash="1.2 15")


def hedgehog(scene, x, y, size, depth):
    """A beach obstacle of three crossed girders."""
    girders = "M-48,0L32,-84l9,8L-34,4ZM48,0L-30,-86l-9,8L34,4ZM-12,6L6,-92l10,2L0,8Z"
    colour = scene.palette.distant(depth)
    return at(x, y, disc(0, 3, 52, colour, squash=.12, opacity=.5),
              *(path(f"M{girder}", colour) for girder in girders.split("M")[1:]), scale=size / 100)


def sandbags(scene, y):
    p = scene.palette
    _, shade, body, _ = p.tones("#a8946a")
    bag = (rect(-31, -13, 62, 27, shade, p.ink, 2, r=12)
           + path("M-25,-7Q0,-15 26,-7Q24,2 0,0Q-22,2 -25,-7Z", body))
    return "".join(at(x + row % 2 * 29, y + row * 22, bag, turn=scene.between(-5, 5))
                   for row in range(int(scene.height - y) // 22 + 1, -1, -1)
                   for x in range(-20, scene.width + 40, 58))

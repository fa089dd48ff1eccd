"""Where the story's things stand on the map: quest starts, checkpoints,
creatures and race paths, placed on the ground of world.py, on land, inside
the map's edge, a fair walk from each quest's start. Deterministic: the same
map gives the same places."""

import math
import random

EDGE_MARGIN = 50.0        # kept clear of the map's edge: its ridge and walls
MAX_SLOPE = 0.45          # rise over run a place or a walk may have (about 24 degrees)
START_DISTANCE = (38.0, 60.0)  # from a quest's start to the middle of its site
MIN_WALK = 25.0           # no checkpoint closer to the start than this
CHECKPOINT_SPACING = 6.0
LINE_STEP = 4.0           # how finely a straight walk is looked at for water


class PlaceError(Exception):
    pass


def r3(v):
    return [round(float(c), 2) for c in v]


def yaw_towards(x, z, tx, tz):
    """Euler y (degrees) that turns an object's forward (+z) towards (tx, tz)."""
    return round(math.degrees(math.atan2(tx - x, tz - z)), 1)


def to_local(pose, point):
    """A world point as the local position of a child of an object at pose
    (position, yaw in degrees about +y)."""
    (px, py, pz), yaw = pose
    dx, dy, dz = point[0] - px, point[1] - py, point[2] - pz
    a = math.radians(yaw)
    return r3([dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a)])


class Placer:
    def __init__(self, world, seed):
        self.world = world
        self.rng = random.Random(seed)
        self.half = world.MAP_SIZE / 2.0 - EDGE_MARGIN
        self.turn = {}  # sites of a kind are used in turn, so quests spread over the map

    def on_land(self, x, z):
        """Dry, walkable ground inside the edge."""
        if abs(x) > self.half or abs(z) > self.half or self.world.is_water(x, z):
            return False
        slope = getattr(self.world, "slope", None)
        return slope is None or slope(x, z) <= MAX_SLOPE

    def walkable(self, a, b):
        """A straight walk from a to b stays on land."""
        steps = max(1, int(math.dist(a, b) / LINE_STEP))
        return all(self.on_land(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
                   for k in range(steps + 1))

    def ground(self, x, z, lift=0.0):
        return r3([x, self.world.height(x, z) + lift, z])

    def site(self, kind):
        sites = [s for s in self.world.SITES if s["kind"] == kind] or list(self.world.SITES)
        if not sites:
            raise PlaceError("world.SITES is empty")
        k = self.turn.get(kind, 0)
        self.turn[kind] = k + 1
        return sites[k % len(sites)]

    def start_near(self, site):
        """A start pose a fair walk from the site, facing it."""
        cx, cz = site["x"], site["z"]
        for _ in range(400):
            d = self.rng.uniform(*START_DISTANCE)
            a = self.rng.uniform(0, 2 * math.pi)
            x, z = cx + d * math.cos(a), cz + d * math.sin(a)
            if self.on_land(x, z) and self.walkable((x, z), (cx, cz)):
                return self.ground(x, z), yaw_towards(x, z, cx, cz)
        raise PlaceError(f"no start on land within reach of site {site['name']}")

    def around(self, site, n, start, taken=()):
        """n points on land spread over the site, none too near the start or each other."""
        cx, cz, radius = site["x"], site["z"], max(site["radius"], 4.0)
        points = []
        for _ in range(2000):
            if len(points) == n:
                return points
            if n == 1 and not points and self.on_land(cx, cz):
                x, z = cx, cz
            else:
                d = radius * math.sqrt(self.rng.uniform(0.05, 1.0))
                a = self.rng.uniform(0, 2 * math.pi)
                x, z = cx + d * math.cos(a), cz + d * math.sin(a)
            if not self.on_land(x, z) or math.dist((x, z), (start[0], start[2])) < MIN_WALK:
                continue
            if any(math.dist((x, z), (p[0], p[2])) < CHECKPOINT_SPACING for p in points + list(taken)):
                continue
            points.append(self.ground(x, z))
        raise PlaceError(f"only {len(points)} of {n} places on land at site {site['name']}")

    def trail(self, start, site, n):
        """n points along the walk from the start to the middle of the site
        (on land all the way, as the start was chosen), the last at the
        middle: a race route."""
        sx, sz = start[0], start[2]
        cx, cz = site["x"], site["z"]
        length = math.dist((sx, sz), (cx, cz))
        ux, uz = (cx - sx) / math.dist((sx, sz), (cx, cz)), (cz - sz) / math.dist((sx, sz), (cx, cz))
        points = []
        for k in range(1, n + 1):
            t = length * k / n
            for side in (0.0, 4.0, -4.0, 8.0, -8.0, 12.0, -12.0):
                x, z = sx + ux * t - uz * side, sz + uz * t + ux * side
                if self.on_land(x, z):
                    points.append(self.ground(x, z))
                    break
            else:
                raise PlaceError(f"race route to site {site['name']} crosses water at point {k}")
        return points

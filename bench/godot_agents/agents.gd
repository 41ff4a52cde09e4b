# The agents workload on Godot 3: one node and one script per agent walking a loop of four waypoints in
# _physics_process, a kinematic sphere that follows it ("bodies") and a monitoring Area sphere around it
# ("areas"), and a probe, first in the tree, casting 100 downward rays per physics frame.
# Run: godot3-server --fixed-fps 60 --path bench/godot_agents -s agents.gd N VARIANT
extends SceneTree

const STEP := 1.0 / 60.0
const FRAMES := 600
const RAYS := 100
const AGENT_BIT := 2   # the workload's layer 1
const GROUND_BIT := 4  # the workload's layer 2

class Lcg:
	var state: int
	func _init(seed_value: int) -> void:
		state = seed_value
	func next() -> float:
		state = (1664525 * state + 1013904223) & 0xffffffff
		return float(state) / 4294967296.0

class Counters:
	var enters := 0
	var exits := 0
	var ray_agent_hits := 0
	var ray_hits := 0
	var reported_enters := 0
	var reported_exits := 0

class Agent:
	extends Spatial
	var waypoints := []
	var index := 1
	var pos := Vector3()
	var rot := Quat()
	var counters: Counters
	var own_body: Object = null

	func _physics_process(_delta: float) -> void:
		var dt := STEP
		var target: Vector3 = waypoints[index]
		pos = pos.move_toward(target, 5.0 * dt)
		if pos.distance_to(target) < 0.01:
			index = (index + 1) % 4
			target = waypoints[index]
		var to_target := target - pos
		if to_target.length_squared() > 1e-12:
			# Forward (+Z) toward the target, up +Y.
			var desired := Quat(Transform.IDENTITY.looking_at(-to_target, Vector3.UP).basis)
			rot = rot.slerp(desired, min(1.0, 8.0 * dt)).normalized()
		global_transform = Transform(Basis(rot), pos)

	func on_enter(body: Object) -> void:
		if body != own_body:
			counters.enters += 1

	func on_exit(body: Object) -> void:
		if body != own_body:
			counters.exits += 1

class Probe:
	extends Spatial
	var random: Lcg
	var side := 0.0
	var counters: Counters
	var frame := 0
	var start_usec := 0
	var agents := []
	var count := 0
	var variant := ""

	func _physics_process(_delta: float) -> void:
		if frame == 0:
			start_usec = OS.get_ticks_usec()
		if frame == FRAMES:
			finish()
			return
		frame += 1
		counters.reported_enters = counters.enters
		counters.reported_exits = counters.exits
		var space := get_world().direct_space_state
		for _ray in range(RAYS):
			var x := (random.next() - 0.5) * side
			var z := (random.next() - 0.5) * side
			var hit := space.intersect_ray(Vector3(x, 20.0, z), Vector3(x, -1.0, z), [], AGENT_BIT | GROUND_BIT, true, false)
			if hit.empty():
				continue
			counters.ray_hits += 1
			if hit.collider.collision_layer == AGENT_BIT:
				counters.ray_agent_hits += 1

	func finish() -> void:
		var ms := float(OS.get_ticks_usec() - start_usec) / 1000.0 / FRAMES
		var checksum := 0.0
		for agent in agents:
			checksum += agent.pos.x + agent.pos.z
		print("godot agents N=%d variant=%s ms_per_frame=%.4f enters=%d exits=%d ray_agent_hits=%d checksum=%.3f" % [
			count, variant, ms, counters.reported_enters, counters.reported_exits, counters.ray_agent_hits, checksum])
		if counters.ray_hits != FRAMES * RAYS:
			printerr("godot agents: %d of %d rays hit nothing" % [FRAMES * RAYS - counters.ray_hits, FRAMES * RAYS])
		get_tree().quit()

func sphere(radius: float) -> CollisionShape:
	var shape := CollisionShape.new()
	shape.shape = SphereShape.new()
	shape.shape.radius = radius
	return shape

func _init() -> void:
	var args := OS.get_cmdline_args()
	var count := int(args[args.size() - 2])
	var variant: String = args[args.size() - 1]
	if count <= 0 or not variant in ["script", "bodies", "areas"]:
		printerr("usage: godot3-server --fixed-fps 60 --path bench/godot_agents -s agents.gd N VARIANT")
		quit(2)
		return
	var side := 10.0 * sqrt(count)
	var counters := Counters.new()
	var waypoint_random := Lcg.new(12345)

	var ground := StaticBody.new()
	ground.collision_layer = GROUND_BIT
	ground.collision_mask = 0
	var box := CollisionShape.new()
	box.shape = BoxShape.new()
	box.shape.extents = Vector3(side / 2.0 + 10.0, 0.5, side / 2.0 + 10.0)
	ground.add_child(box)
	ground.translation = Vector3(0.0, -0.5, 0.0)
	root.add_child(ground)

	var probe := Probe.new()
	probe.random = Lcg.new(777)
	probe.side = side
	probe.counters = counters
	probe.count = count
	probe.variant = variant
	root.add_child(probe)

	for _i in range(count):
		var agent := Agent.new()
		agent.counters = counters
		for _w in range(4):
			var x := (waypoint_random.next() - 0.5) * side
			var z := (waypoint_random.next() - 0.5) * side
			agent.waypoints.append(Vector3(x, 1.0, z))
		agent.pos = agent.waypoints[0]
		agent.translation = agent.pos
		if variant != "script":
			var body := KinematicBody.new()
			body.collision_layer = AGENT_BIT
			body.collision_mask = 0
			body.add_child(sphere(0.5))
			agent.add_child(body)
			agent.own_body = body
		if variant == "areas":
			var area := Area.new()
			area.collision_layer = 0
			area.collision_mask = AGENT_BIT
			area.monitorable = false
			var shape := sphere(1.5)
			shape.translation = Vector3(0.0, 0.1, 0.0)
			area.add_child(shape)
			area.connect("body_entered", agent, "on_enter")
			area.connect("body_exited", agent, "on_exit")
			agent.add_child(area)
		root.add_child(agent)
		probe.agents.append(agent)

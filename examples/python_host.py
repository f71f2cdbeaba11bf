"""A Python host: the same texts as the C and C++ hosts, through the
package numlet."""
#! [python]
import numlet

print(numlet.format(0.125))                                   # ' 0.13'
print(numlet.format(3.14159, "fixed", precision=2, digits=8, field_width=True))
print(numlet.format_many([1234.5678, -0.05, 42.0, 1e12]))     # one call for the list
print(numlet.split("System.Unit.Group.Item"))
print(numlet.split("Wärme.Ωμέγα…Данные.Item"))                # str names are UTF-8
print(numlet.shorten("System.Unit.Group.Item", 150, pitch=10))
print(numlet.shorten("System.Unit.Group.Item", 180, measure=lambda text: 10 * len(text)))
print(numlet.extend("Speed", owner="Node1", parent="Group"))  # as numlet extend
#! [python]

#include "platform/vehicle/vehicle_network_sync.hpp"

#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {

void VehicleNetworkSync::OnCreated() {}
void VehicleNetworkSync::OnDestroyed() {}
void VehicleNetworkSync::OnPhysicsStep() {}
void VehicleNetworkSync::OnSerializeView(network::Stream&, const network::MessageInfo&) {}

}  // namespace vehicle

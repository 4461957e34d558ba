/*
 * Computes the longer rotation, colour and matrix operations. Products apply the right-hand factor
 * first, for quaternions and matrices alike. Matrices are indexed column first, so a transform's
 * translation sits in m[3]. A zero-length forward, a near-zero quaternion or a singular matrix
 * yields the identity instead of a division by almost nothing.
 */
#include "platform/engine/math.hpp"

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.Normalized();
  // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y and w of
  // about 0.707.
  const float h = degrees * kDegToRad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
  const float l = std::sqrt(Dot(*this, *this));
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Hsv RgbToHsv(float red, float green, float blue) {
  const float max = std::max({red, green, blue});
  const float min = std::min({red, green, blue});
  const float delta = max - min;
  Hsv hsv;
  hsv.value = max;
  hsv.saturation = max > 0 ? delta / max : 0;
  if (delta <= 0) return hsv;
  float sector;  // 0..6, the hue in sixths of the circle
  if (max == red)
    sector = (green - blue) / delta;
  else if (max == green)
    sector = (blue - red) / delta + 2;
  else
    sector = (red - green) / delta + 4;
  // Reds leaning towards blue come out negative: (1, 0, 0.5) gives -0.5, which becomes 5.5 and so
  // 330 degrees.
  if (sector < 0) sector += 6;
  hsv.hueDegrees = sector * 60;
  return hsv;
}

Color HsvToRgb(Hsv hsv, float alpha) {
  const float chroma = hsv.value * hsv.saturation;
  const float sector = hsv.hueDegrees / 60;
  // The middle component rises and falls over each pair of sectors: hue 330 is sector 5.5, its
  // remainder by 2 is 1.5, and the result is half the chroma.
  const float second = chroma * (1 - std::fabs(std::fmod(sector, 2.0f) - 1));
  const float m = hsv.value - chroma;
  float r = 0, g = 0, b = 0;
  // Hue 360 falls in sector 0 again, and so does anything past a whole turn.
  switch (static_cast<int>(std::floor(sector)) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
  }
  return {r + m, g + m, b + m, alpha};
}

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
  if (r < 0) r += 360.0f;
  // A tiny negative angle rounds up to a full turn.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of q = Ry * Rx * Rz.
  const Quat q = Normalized();
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // As the x turn nears 90 degrees either way, the arguments of both atan2 calls in the other
  // branch shrink towards zero and their angles would be noise.
  if (std::fabs(sinX) >= 0.99999f) {
    // Gimbal lock: fold the z turn into y.
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // An up parallel to forward leaves no sideways direction, as when looking straight up with the
  // default up, so the world's forward takes its place.
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();
  const Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch first finds a component well away from zero, because the other three are divided
  // by a multiple of it. A half turn about y has trace -1 and m11 = 1, so s is 4 and y is 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped. Rounding can push the product past 1,
  // where acos gives NaN, hence the min below.
  const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation and makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // The sine of so small an angle is close to zero and a poor divisor, so nearly equal rotations
  // are blended linearly and brought back to unit length.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  // Each column is one scaled axis after rotation, so a point is scaled, then rotated, then moved.
  const Vec3 cx = r * Vec3{s.x, 0, 0};
  const Vec3 cy = r * Vec3{0, s.y, 0};
  const Vec3 cz = r * Vec3{0, 0, s.z};
  Mat4 out;
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearClip, float farClip) {
  const float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
  Mat4 out;
  // A new Mat4 is the identity, and the 1 left in m[3][3] would add to w, which has to be the
  // view-space z alone.
  for (auto& col : out.m)
    for (float& v : col) v = 0;
  out.m[0][0] = f / aspect;
  out.m[1][1] = f;
  // With near 1 and far 3 this is 2 and m[3][2] is -3, so depth 1 maps to (2 - 3) / 1 = -1 and
  // depth 3 to (6 - 3) / 3 = 1.
  out.m[2][2] = (farClip + nearClip) / (farClip - nearClip);
  out.m[2][3] = 1;
  out.m[3][2] = -2 * farClip * nearClip / (farClip - nearClip);
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  return v.w != 0 && v.w != 1 ? Vec3{v.x / v.w, v.y / v.w, v.z / v.w} : Vec3{v.x, v.y, v.z};
}

Mat4 Mat4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 out;
  // `out` is still the identity here. A uniform scale of 1e-7 has a determinant of about 1e-21 and
  // ends this way.
  if (std::fabs(det) < 1e-20f) return out;
  const float k = 1.0f / det;
  out.m[0][0] = (e * i - f * h) * k; out.m[1][0] = (c * h - b * i) * k; out.m[2][0] = (b * f - c * e) * k;
  out.m[0][1] = (f * g - d * i) * k; out.m[1][1] = (a * i - c * g) * k; out.m[2][1] = (c * d - a * f) * k;
  out.m[0][2] = (d * h - e * g) * k; out.m[1][2] = (b * g - a * h) * k; out.m[2][2] = (a * e - b * d) * k;
  const Vec3 t{m[3][0], m[3][1], m[3][2]};
  // The offset goes through the inverted 3x3 and is negated, so that part must be filled in first:
  // a scale of 2 with an offset of 4 inverts to 0.5 and -2.
  for (int r = 0; r < 3; ++r)
    out.m[3][r] = -(out.m[0][r] * t.x + out.m[1][r] * t.y + out.m[2][r] * t.z);
  return out;
}

}  // namespace engine
